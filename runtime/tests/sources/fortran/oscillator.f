      SUBROUTINE OUT
      USE ISO_C_BINDING, ONLY: C_INT
      USE IEEE_ARITHMETIC, ONLY: IEEE_IS_NAN
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION OP(100),X(130),DE(40),DF(40),PA(999)
      COMMON /RP/H,X,T /OU1/OP /OU2/NOUT
     1       /ES/DE,DF,ND /PAF/PA
      INTERFACE
        INTEGER(C_INT) FUNCTION USLEEP(U) BIND(C, NAME='usleep')
          IMPORT C_INT
          INTEGER(C_INT), VALUE :: U
        END FUNCTION USLEEP
      END INTERFACE
C     PA 4, when given: milliseconds of wall time each output takes
      IF (.NOT. IEEE_IS_NAN(PA(4))) THEN
        IF (PA(4) .GT. 0) IGNORE = USLEEP(INT(PA(4) * 1000, C_INT))
      END IF
      OP(1)=X(2)                                                        
      OP(2)=X(1)                                                        
      RETURN
      END
      DOUBLE PRECISION FUNCTION R1(J,Z)   
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      R1=PA(1)*Z                                                        
      RETURN
      END
      DOUBLE PRECISION FUNCTION C1(Z)     
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      C1=Z/PA(2)                                                        
      RETURN
      END
      DOUBLE PRECISION FUNCTION L1(Z)     
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      L1=Z/PA(3)                                                        
      RETURN
      END
      SUBROUTINE FUNC(T,X,N)
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(N),DX(130),DE(40),DF(40)
      COMMON /FO/DX /ES/DE,DF,ND
      DX(1)=(-C1(X(2))-R1(0,L1(X(1))))                                  
      DX(2)=L1(X(1))                                                    
      RETURN
      END
      DOUBLE PRECISION FUNCTION FU(I,T,X)
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION DE(40),DF(40),X(40)
      COMMON /ES/DE,DF,ND
      FU=0.0D-00                                                        
      RETURN
      END
