#include<stdio.h>
#include<math.h>
void DOUT();
double E1();
double R1(double J,double Z);
double R2(double J,double Z);
double C1(double Z);
void FUNC(double T,double X[],int N);
double FU(int I,double T,double X[]);
double DE(int m);
double DF(int m);
double OP[100];
double H,X[130],XX[30],T;
double PA[10000];
double DX[130];
double DSIGN(double a,double b);


void DOUT(){
      OP[0]=C1(X[0]);
      OP[1]=R1(1,(E1()-DE(1)));
      OP[2]=X[1];
}

double E1(){
  double E1;
E1=PA[1];
  return(E1);
}

double R1(double J,double Z){
  double R1;
if(J==0) R1=Z*PA[2];
if(J!=0) R1=Z/PA[2];
  return(R1);
}

double R2(double J,double Z){
  double R2;
if(J==0) R2=Z*PA[3];
if(J!=0) R2=Z/PA[3];
  return(R2);
}

double C1(double Z){
  double C1;
C1=Z/PA[4];
  return(C1);
}

void FUNC(double T,double X[restrict],int N){
      DX[0]=DF(1);
      DX[1]=R2(0,DF(1))*DF(1);
}

double FU(int I,double T,double X[]){
  double FU;
  FU=0.0e-00;
  switch(I){
  case 1:
      FU=(R2(0,DF(1))+C1(X[0]));
      break;
  case 2:
      FU=R1(1,(E1()-DE(1)));
      break;
  }
  return(FU);
}

