/*
 * Two coupled pairs driven at frequencies 5 and 3, each coupled to the other through 0.2 times its
 * flow. Only X[0] is integrated, at DF(1); the outputs are DE and DF of both pairs and then the
 * state.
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
      OP[1]=DF(1);
      OP[2]=DE(2);
      OP[3]=DF(2);
      OP[4]=X[0];
}

void FUNC(double T,double X[],int N){
      DX[0]=DF(1);
}

double FU(int I,double T,double X[]){
  double FU;
  switch(I){
  /* The term v*|v| squares v's size but keeps its sign: v=-2 gives -4. */
  case 1: FU=0.5*DE(1)+0.5*(cos(5.0*T)+0.2*DF(2)-DF(1))*fabs(cos(5.0*T)+0.2*DF(2)-DF(1)); break;
  case 2: FU=DSIGN(sqrt(fabs(DE(1))),DE(1)); break;
  /* The same law as case 1, with pairs 1 and 2 swapped and frequency 3. */
  case 3: FU=0.5*DE(2)+0.5*(cos(3.0*T)+0.2*DF(1)-DF(2))*fabs(cos(3.0*T)+0.2*DF(1)-DF(2)); break;
  case 4: FU=DSIGN(sqrt(fabs(DE(2))),DE(2)); break;
  default: FU=0.0e-00;
  }
  return(FU);
}
