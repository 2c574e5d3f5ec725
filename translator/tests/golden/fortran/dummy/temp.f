      SUBROUTINE OUT
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION OP(100),X(130),DX(130),DE(40),DF(40),PA(999),XX(100)
      COMMON /RP/H,X,T /OU1/OP /OU2/NOUT
     1       /ES/DE,DF,ND /FO/DX /PAF/PA /XV/XX
      OP(1)=C1(X(1))                                                    
      OP(2)=R1(1,(E1()-DE(1)))                                          
      OP(3)=X(2)                                                        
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
      R1=Z*PA(2)**(1-2*J)                                               
      RETURN
      END
      DOUBLE PRECISION FUNCTION R2(J,Z)   
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      R2=Z*PA(3)**(1-2*J)                                               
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
      DX(2)=R2(0,DF(1))                                                 
     1      *DF(1)                                                      
      RETURN
      END
      DOUBLE PRECISION FUNCTION FU(I,T,X)
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION DE(40),DF(40),X(130)
      COMMON /ES/DE,DF,ND
      GO TO (1,2 ) I
    1 FU=(R2(0,DF(1))+C1(X(1)))                                         
      RETURN
    2 FU=R1(1,(E1()-DE(1)))                                             
      RETURN
      END
