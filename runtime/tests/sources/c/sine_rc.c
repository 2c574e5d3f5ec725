/*
 * A source PA[1] sin(PA[2] T) drives X[0] through R1's divided law. With PA[3]=10, PA[4]=2, X[0]=4
 * and a source of 3, C1 gives 2 and DX[0]=(3-2)/10=0.1.
 */
#include<stdio.h>
#include<math.h>
void DOUT();
double E1();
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
      OP[0]=X[0];
      OP[1]=E1();
      OP[2]=(E1()-C1(X[0]));
}

double E1(){
  double E;
      E=PA[1]*sin(PA[2]*T);
  return(E);
}

double R1(double J,double Z){
  double R;
      if(J==0) R=PA[3]*Z; else R=Z/PA[3];
  return(R);
}

double C1(double Z){
  double C;
      C=Z/PA[4];
  return(C);
}

void FUNC(double T,double X[],int N){
      DX[0]=R1(1,(E1()-C1(X[0])));
}

double FU(int I,double T,double X[]){
  double FU;
  FU=0.0e-00;
  return(FU);
}

