/*
 * X[0] changes at DE(1). Before T=0.5, FU case 1 is linear in DE(1); from then on it is -1 or 1,
 * picked by the sign of DE(1), so its value jumps.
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
double DE(int m);
double DF(int m);

void DOUT(){
      OP[0]=DE(1);
}

void FUNC(double T,double X[],int N){
      DX[0]=DE(1);
}

double FU(int I,double T,double X[]){
  double FU;
  switch(I){
  case 1: if(T<0.5) FU=0.5*DE(1)+1; else if(DE(1)>=0) FU=-1; else FU=1; break;
  case 2: FU=0.5*DF(1); break;
  default: FU=0.0e-00;
  }
  return(FU);
}

