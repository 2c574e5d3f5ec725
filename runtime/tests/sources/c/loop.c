/*
 * One state X[0] with derivative DF(1). FU gives two expressions: case 1 sums C1 of the state and
 * R2 of DF(1), and case 2 is R1 of E1() minus DE(1).
 */
#include<stdio.h>
#include<math.h>
void DOUT();
double E1();
double R1(double J,double Z);
double R2(double J,double Z);
double C1(double Z);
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
      OP[0]=X[0];
      OP[1]=DF(1);
      OP[2]=DE(1);
}

double E1(){
  double E;
      E=PA[1];
  return(E);
}

double R1(double J,double Z){
  double R;
      /* J picks between two inverse laws: with PA[2]=2 and Z=4, J==0 gives 8 and any other J gives
         2. */
      if(J==0) R=PA[2]*Z; else R=Z/PA[2];
  return(R);
}

double R2(double J,double Z){
  double R;
      /* A cubic law, with PA[3] as the linear coefficient and PA[5] as the cubic one. */
      R=PA[3]*Z+PA[5]*Z*Z*Z;
  return(R);
}

double C1(double Z){
  double C;
      C=Z/PA[4];
  return(C);
}

void FUNC(double T,double X[],int N){
      DX[0]=DF(1);
}

double FU(int I,double T,double X[]){
  double FU;
  switch(I){
  case 1: FU=(C1(X[0])+R2(0,DF(1))); break;
  case 2: FU=R1(1,(E1()-DE(1))); break;
  default: FU=0.0e-00;
  }
  return(FU);
}

