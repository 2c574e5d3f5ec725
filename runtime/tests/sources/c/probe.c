/*
 * X[0] never changes because its derivative is 0. The outputs are PA[1], X[0] and DSIGN of PA[1]
 * with -1.0, so a run shows these inputs unchanged.
 */
#include<stdio.h>
#include<math.h>
void DOUT();
void FUNC(double T,double X[],int N);
double FU(int I,double T,double X[]);
double OP[100];
double H,X[130],XX[30],T;
double PA[10000];
double DX[130];
double DSIGN(double a,double b);

void DOUT(){
      OP[0]=PA[1];
      OP[1]=X[0];
      OP[2]=DSIGN(PA[1],-1.0);
}

void FUNC(double T,double X[],int N){
      DX[0]=0.0;
}

double FU(int I,double T,double X[]){
  double FU;
  FU=0.0e-00;
  return(FU);
}

