      SUBROUTINE OUT
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION OP(100),X(130),DE(40),DF(40)
      COMMON /RP/H,X,T /OU1/OP /OU2/NOUT
     1       /ES/DE,DF,ND
      OP(1)=X(1)                                                        
      OP(2)=DF(1)                                                       
      OP(3)=DE(1)                                                       
      RETURN
      END
      DOUBLE PRECISION FUNCTION E1()      
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      E1=PA(1)                                                          
      RETURN
      END
      DOUBLE PRECISION FUNCTION R1(J,Z)   
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      IF(J.EQ.0) THEN                                                   
        R1=PA(2)*Z                                                      
      ELSE                                                              
        R1=Z/PA(2)                                                      
      END IF                                                            
      RETURN
      END
      DOUBLE PRECISION FUNCTION R2(J,Z)   
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      R2=PA(3)*Z+PA(5)*Z*Z*Z                                            
      RETURN
      END
      DOUBLE PRECISION FUNCTION C1(Z)     
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      C1=Z/PA(4)                                                        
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
      GO TO (1,2 ) I
    1 FU=(C1(X(1))+R2(0,DF(1)))                                         
      RETURN
    2 FU=R1(1,(E1()-DE(1)))                                             
      RETURN
      END
