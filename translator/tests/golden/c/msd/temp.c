/*
 * Model code as the C translator writes it, kept as the expected output. Each element function
 * scales its argument by one entry of PA. FUNC computes the derivatives DX from the states X
 * through these functions, and DOUT fills the outputs OP from states and an element value.
 */
#include<stdio.h>
#include<math.h>
void DOUT();
double E1();
double L1(double Z);
double C1(double Z);
double R1(double J,double Z);
void FUNC(double T,double X[],int N);
double FU(int I,double T,double X[]);
double OP[100];
double H,X[130],XX[30],T;
double PA[10000];
double DX[130];
double DSIGN(double a,double b);


void DOUT(){
      OP[0]=X[1];
      OP[1]=X[2];
      OP[2]=L1(X[0]);
      OP[3]=X[3];
}

double E1(){
  double E1;
E1=PA[1];
  return(E1);
}

double L1(double Z){
  double L1;
L1=Z/PA[2];
  return(L1);
}

double C1(double Z){
  double C1;
C1=PA[3]*Z;
  return(C1);
}

double R1(double J,double Z){
  double R1;
/* J picks the direction: 0 multiplies Z by PA[4] and any other value divides by it, so Z = 2 with
   PA[4] = 4 gives 8 or 0.5. */
if(J==0) R1=Z*PA[4];
if(J!=0) R1=Z/PA[4];
  return(R1);
}

void FUNC(double T,double X[restrict],int N){
      DX[0]=(E1()-C1(X[1])-R1(0,L1(X[0])));
      DX[1]=L1(X[0]);
      DX[2]=L1(X[0]);
      DX[3]=R1(0,L1(X[0]))*L1(X[0]);
}

double FU(int I,double T,double X[]){
  double FU;
  FU=0.0e-00;
  return(FU);
}

