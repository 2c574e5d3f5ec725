/*
 * A one-state model whose only derivative is E1, which calls abort once T passes 0.45; the run
 * therefore ends abnormally partway through.
 */
#include<stdio.h>
#include<math.h>
void DOUT();
double E1();
void FUNC(double T,double X[],int N);
double FU(int I,double T,double X[]);
double OP[100];
double H,X[130],XX[30],T;
double PA[10000];
double DX[130];
double DSIGN(double a,double b);

void DOUT(){
      OP[0]=X[0];
}

double E1(){
  double E1;
      /* Declared locally because stdlib.h is not included. */
      void abort(void);
      if(T>0.45) abort();
      E1=PA[1];
  return(E1);
}

void FUNC(double T,double X[],int N){
      DX[0]=E1();
}

double FU(int I,double T,double X[]){
  double FU;
  FU=0.0e-00;
  return(FU);
}

