/*
 * Two states driven by linear laws with constants PA[1..3]: X[1] changes at L1(X[0]), and X[0] at
 * minus C1(X[1]) minus R1 of L1(X[0]). This gives a damped exchange between the two. The outputs
 * list X[1] first.
 */
#include<stdio.h>
#include<math.h>
#include<time.h>
void DOUT();
double R1(double J,double Z);
double C1(double Z);
double L1(double Z);
void FUNC(double T,double X[],int N);
double FU(int I,double T,double X[]);
double OP[100];
double H,X[130],XX[30],T;
double PA[10000];
double DX[130];
double DSIGN(double a,double b);

void DOUT(){
      /* PA 4, when given: milliseconds of wall time each output takes */
      if(PA[4]>0){
        /* Milliseconds become nanoseconds: PA[4]=2.5 gives a pause of 2,500,000 ns. */
        struct timespec pause={0,(long)(PA[4]*1e6)};
        nanosleep(&pause,NULL);
      }
      OP[0]=X[1];
      OP[1]=X[0];
}

double R1(double J,double Z){
  double R;
      R=PA[1]*Z;
  return(R);
}

double C1(double Z){
  double C;
      C=Z/PA[2];
  return(C);
}

double L1(double Z){
  double L;
      L=Z/PA[3];
  return(L);
}

void FUNC(double T,double X[],int N){
      DX[0]=(-C1(X[1])-R1(0,L1(X[0])));
      DX[1]=L1(X[0]);
}

double FU(int I,double T,double X[]){
  double FU;
  FU=0.0e-00;
  return(FU);
}

