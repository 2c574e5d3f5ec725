/*
 * Expected C output for a second model, built like the other golden file. F1, R1 and C1 read PA[1]
 * to PA[3]. FUNC derives DX[0] to DX[2] from X[0] through them, and DOUT fills OP[0] to OP[3].
 */
#include<stdio.h>
#include<math.h>
void DOUT();
double F1();
double R1(double J,double Z);
double C1(double Z);
void FUNC(double T,double X[],int N);
double FU(int I,double T,double X[]);
double OP[100];
double H,X[130],XX[30],T;
double PA[10000];
double DX[130];
double DSIGN(double a,double b);


void DOUT(){
      OP[0]=C1(X[0]);
      OP[1]=R1(1,C1(X[0]));
      OP[2]=X[1];
      OP[3]=X[2];
}

double F1(){
  double F1;
F1=PA[1];
  return(F1);
}

double R1(double J,double Z){
  double R1;
/* J = 0 multiplies by PA[2]; every call shown passes 1, which divides. */
if(J==0) R1=Z*PA[2];
if(J!=0) R1=Z/PA[2];
  return(R1);
}

double C1(double Z){
  double C1;
C1=Z/PA[3];
  return(C1);
}

void FUNC(double T,double X[restrict],int N){
      DX[0]=(F1()-R1(1,C1(X[0])));
      DX[1]=F1();
      DX[2]=C1(X[0])*R1(1,C1(X[0]));
}

double FU(int I,double T,double X[]){
  double FU;
  FU=0.0e-00;
  return(FU);
}

