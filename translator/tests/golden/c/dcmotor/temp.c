/*
 * Generated C model with three states. FUNC writes the derivatives DX[0] to DX[2] from the state X
 * by calling element functions, and DOUT fills OP[0] to OP[3] from the same functions and X[2].
 * Each element function reads one parameter from PA, which is indexed from 1 (PA[1] to PA[8]). The
 * R functions multiply Z by their parameter when J is 0 and divide it otherwise. FU has no cases
 * and returns 0.
 */
#include<stdio.h>
#include<math.h>
void DOUT();
double E1();
double R1(double J,double Z);
double L1(double Z);
double GY1();
double L2(double Z);
double R2(double J,double Z);
double TF1();
double R3(double J,double Z);
void FUNC(double T,double X[],int N);
double FU(int I,double T,double X[]);
double OP[100];
double H,X[130],XX[30],T;
double PA[10000];
double DX[130];
double DSIGN(double a,double b);


void DOUT(){
      OP[0]=L1(X[0]);
      OP[1]=L2(X[1]);
      OP[2]=TF1()*L2(X[1]);
      OP[3]=X[2];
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

double L1(double Z){
  double L1;
L1=Z/PA[3];
  return(L1);
}

double GY1(){
  double GY1;
GY1=PA[4];
  return(GY1);
}

double L2(double Z){
  double L2;
L2=Z/PA[5];
  return(L2);
}

double R2(double J,double Z){
  double R2;
if(J==0) R2=Z*PA[6];
if(J!=0) R2=Z/PA[6];
  return(R2);
}

double TF1(){
  double TF1;
TF1=PA[7];
  return(TF1);
}

double R3(double J,double Z){
  double R3;
if(J==0) R3=Z*PA[8];
if(J!=0) R3=Z/PA[8];
  return(R3);
}

void FUNC(double T,double X[restrict],int N){
      DX[0]=(E1()-R1(0,L1(X[0]))-GY1()*L2(X[1]));
      DX[1]=(GY1()*L1(X[0])-R2(0,L2(X[1]))-TF1()*R3(0,TF1()*L2(X[1])));
      DX[2]=R1(0,L1(X[0]))*L1(X[0]);
}

double FU(int I,double T,double X[]){
  double FU;
  FU=0.0e-00;
  return(FU);
}

