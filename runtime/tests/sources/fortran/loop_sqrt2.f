      SUBROUTINE OUT
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION OP(100),X(130),DE(40),DF(40)
      COMMON /RP/H,X,T /OU1/OP /OU2/NOUT
     1       /ES/DE,DF,ND
      OP(1)=DE(1)                                                       
      OP(2)=DF(1)                                                       
      OP(3)=DE(2)                                                       
      OP(4)=DF(2)                                                       
      OP(5)=X(1)                                                        
      RETURN
      END
      SUBROUTINE FUNC(T,X,N)
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(N),DX(130),DE(40),DF(40)
      COMMON /FO/DX /ES/DE,DF,ND
      DX(1)=DF(1)                                                       
      RETURN
      END
      DOUBLE PRECISION FUNCTION FU(I,T,X)
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION DE(40),DF(40),X(40)
      COMMON /ES/DE,DF,ND
      GO TO (1,2 ,3 ,4 ) I                                              
    1 FU=0.5D0*DE(1)+0.5D0*(COS(5.0D0*T)+0.2D0*DF(2)-DF(1))             
     1   *ABS(COS(5.0D0*T)+0.2D0*DF(2)-DF(1))                           
      RETURN
    2 FU=DSIGN(SQRT(ABS(DE(1))),DE(1))                                  
      RETURN
    3 FU=0.5D0*DE(2)+0.5D0*(COS(3.0D0*T)+0.2D0*DF(1)-DF(2))             
     1   *ABS(COS(3.0D0*T)+0.2D0*DF(1)-DF(2))                           
      RETURN
    4 FU=DSIGN(SQRT(ABS(DE(2))),DE(2))                                  
      RETURN
      END
