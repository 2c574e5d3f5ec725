      SUBROUTINE OUT
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION OP(100),X(130),DE(40),DF(40)
      COMMON /RP/H,X,T /OU1/OP /OU2/NOUT
     1       /ES/DE,DF,ND
      OP(1)=DE(1)                                                       
      RETURN
      END
      SUBROUTINE FUNC(T,X,N)
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(N),DX(130),DE(40),DF(40)
      COMMON /FO/DX /ES/DE,DF,ND
      DX(1)=DE(1)                                                       
      RETURN
      END
      DOUBLE PRECISION FUNCTION FU(I,T,X)
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION DE(40),DF(40),X(40)
      COMMON /ES/DE,DF,ND
      GO TO (1,2 ) I
    1 FU=MERGE(0.5D0*DE(1)+1,MERGE(-1D0,1D0,DE(1).GE.0),                
     1   T.LT.0.5D0)                                                    
      RETURN
    2 FU=0.5D0*DF(1)                                                    
      RETURN
      END
