      SUBROUTINE OUT
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION OP(100),X(130),DX(130),DE(40),DF(40),PA(999),XX(100)
      COMMON /RP/H,X,T /OU1/OP /OU2/NOUT
     1       /ES/DE,DF,ND /FO/DX /PAF/PA /XV/XX
      OP(1)=L1(X(1))                                                    
      OP(2)=L2(X(2))                                                    
      OP(3)=TF1()*L2(X(2))                                              
      OP(4)=X(3)                                                        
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
      DOUBLE PRECISION FUNCTION L1(Z)     
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      L1=Z/PA(3)                                                        
      RETURN
      END
      DOUBLE PRECISION FUNCTION GY1()     
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      GY1=PA(4)                                                         
      RETURN
      END
      DOUBLE PRECISION FUNCTION L2(Z)     
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      L2=Z/PA(5)                                                        
      RETURN
      END
      DOUBLE PRECISION FUNCTION R2(J,Z)   
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      R2=Z*PA(6)**(1-2*J)                                               
      RETURN
      END
      DOUBLE PRECISION FUNCTION TF1()     
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      TF1=PA(7)                                                         
      RETURN
      END
      DOUBLE PRECISION FUNCTION R3(J,Z)   
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),
     1          XX(100)
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      R3=Z*PA(8)**(1-2*J)                                               
      RETURN
      END
      SUBROUTINE FUNC(T,X,N)
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION X(N),DX(130),DE(40),DF(40)
      COMMON /FO/DX /ES/DE,DF,ND
      DX(1)=(E1()-R1(0,L1(X(1)))-GY1()*L2(X(2)))                        
      DX(2)=(GY1()*L1(X(1))-R2(0,L2(X(2)))-TF1()*R3(0,TF1()*L2(X(2))))  
      DX(3)=R1(0,L1(X(1)))                                              
     1      *L1(X(1))                                                   
      RETURN
      END
      DOUBLE PRECISION FUNCTION FU(I,T,X)
      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)
      DIMENSION DE(40),DF(40),X(130)
      COMMON /ES/DE,DF,ND
      FU=0.0D-00
      RETURN
      END
