C runge.f: main program of a simulation program; fixed-step classic
C Runge-Kutta of order 4.
C
C Build and run in the working folder beside "temp.f" and "temp.PAR":
C     gfortran -o temp temp.f runge.f && ./temp
C The program reads "temp.PAR", integrates from the start time to the
C end time with the time step of the file (each output interval is cut
C into equal steps no longer than it, so that the steps land on the
C output times) and writes "temp.csv". On bad input or a failed run it
C writes a message to standard error and ends with exit status 1.
      PROGRAM SIMUL
      USE ISO_FORTRAN_ENV, ONLY: ERROR_UNIT, INT64
      USE ISO_C_BINDING, ONLY: C_PTR, C_INT, C_CHAR, C_NULL_CHAR,
     1  C_NULL_PTR, C_ASSOCIATED, C_F_POINTER
      IMPLICIT NONE
C ==== Common part: kept identical in runge.f and rungeauto.f (the
C runtime tests compare them).
C
C Storage shared with the generated "temp.f".
      DOUBLE PRECISION H, X(130), T, DX(130), DE(40), DF(40)
      DOUBLE PRECISION PA(999), XX(100), OP(100)
      INTEGER ND, NOUT
      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX
      COMMON /OU1/OP /OU2/NOUT
      DOUBLE PRECISION FU
      EXTERNAL FUNC, OUT, FU
C
C "temp.csv" is written through the C library, which reports a failed
C write or flush (a full disk); the Fortran run time does not.
      INTERFACE
        TYPE(C_PTR) FUNCTION CFOPEN(NAME, MODE) BIND(C, NAME='fopen')
          IMPORT C_PTR, C_CHAR
          CHARACTER(KIND=C_CHAR) NAME(*), MODE(*)
        END FUNCTION CFOPEN
        INTEGER(C_INT) FUNCTION CFPUTS(TEXT, FP) BIND(C, NAME='fputs')
          IMPORT C_INT, C_CHAR, C_PTR
          CHARACTER(KIND=C_CHAR) TEXT(*)
          TYPE(C_PTR), VALUE :: FP
        END FUNCTION CFPUTS
        INTEGER(C_INT) FUNCTION CFFLSH(FP) BIND(C, NAME='fflush')
          IMPORT C_INT, C_PTR
          TYPE(C_PTR), VALUE :: FP
        END FUNCTION CFFLSH
        INTEGER(C_INT) FUNCTION CFCLOS(FP) BIND(C, NAME='fclose')
          IMPORT C_INT, C_PTR
          TYPE(C_PTR), VALUE :: FP
        END FUNCTION CFCLOS
        TYPE(C_PTR) FUNCTION CERRNO() BIND(C, NAME='__errno_location')
          IMPORT C_PTR
        END FUNCTION CERRNO
        TYPE(C_PTR) FUNCTION CSTRER(N) BIND(C, NAME='strerror')
          IMPORT C_PTR, C_INT
          INTEGER(C_INT), VALUE :: N
        END FUNCTION CSTRER
      END INTERFACE
C
C Limits of the shared arrays, and the longest "temp.PAR" line.
      INTEGER MAXINT, MAXOUT, MAXPAR, MAXDMP, MAXREC, LPAR, LCSV
      PARAMETER (MAXINT=130, MAXOUT=100, MAXPAR=999, MAXDMP=40)
      PARAMETER (MAXREC=512, LPAR=11, LCSV=12)
C
C The algebraic loop of the dummy pairs (solved below): every residual
C FU(I) - v(I) must come within DMRTOL*(|v(I)|+|FU(I)|) + DMATOL, or a
C whole Newton step with a Jacobian taken at the current values must
C change no value by more than 1e-13 relative. At most DMMAXI steps of
C the hybrid method; at most PRSWEP sweeps pair by pair, where a bracket
C search widens at most BRWIDE times and closes in at most BRSTEP
C steps. v(2m-1) is DE(m), v(2m) is DF(m).
      DOUBLE PRECISION DMRTOL, DMATOL
      INTEGER DMMAXI, PRSWEP, BRWIDE, BRSTEP
      PARAMETER (DMRTOL=1D-10, DMATOL=1D-14, DMMAXI=100)
      PARAMETER (PRSWEP=50, BRWIDE=80, BRSTEP=400)
C
C What "temp.PAR" gives.
      INTEGER NSTATE, NADD, NDUMMY, NOUTP, NTIMES, NINTEG
      DOUBLE PRECISION TSTART, TEND, TSTEP, XINIT(MAXINT)
C Line of each record, 0 while it has not been read: NS, IN, ND, PT 1,
C PT 2, PT 3, NO, OP; LA, PA and ST by their numbers.
      INTEGER SEEN(8), LABLN(MAXOUT), PARLN(MAXPAR), INILN(MAXINT)
      CHARACTER*5 LABEL(MAXOUT)
C
C NaN values with payloads of their own: a parameter that "temp.PAR"
C does not give, a dummy value beyond its ND record, an element of DX
C or OP that the program has not set. Arithmetic passes a NaN's payload
C on, so a result that carries one tells where it came from.
      INTEGER(INT64) MKPAR, MKDUM, MKNSET
      PARAMETER (MKPAR=9221203015326650433_INT64)
      PARAMETER (MKDUM=9221203015326647364_INT64)
      PARAMETER (MKNSET=9221203015326649939_INT64)
      LOGICAL INTCHK, OUTSET(MAXOUT)
C
C State of the run.
      DOUBLE PRECISION DMFU(2*MAXDMP), COLNRM(2*MAXDMP)
      DOUBLE PRECISION AJAC(2*MAXDMP,2*MAXDMP), ALU(2*MAXDMP,2*MAXDMP)
      INTEGER IPIV(2*MAXDMP)
      LOGICAL HAVJAC
      TYPE(C_PTR) CSVFP
      LOGICAL BUFCSV
      INTEGER(C_INT) IGNORE
      CHARACTER*400 MSG
C
C Progress on standard error (PROGRS below): wall clock counts of the
C next line and of the last read, the clock's counts per second, how
C many evaluations pass between reads, and the time of the last line
C (the lines never go back in time); KIRN_PROGRESS=0 in the environment
C turns the lines off (kirn's sweep sets it for its variants).
      INTEGER(INT64) PRGNXT, PRGRD, PRGRAT
      INTEGER PRGEVR, PRGCNT
      DOUBLE PRECISION PRGSHW
      LOGICAL PRGON
C
      NSTATE = -1
      NADD = 0
      NDUMMY = 0
      NOUTP = 0
      NTIMES = 0
      NINTEG = 0
      SEEN = 0
      LABLN = 0
      PARLN = 0
      INILN = 0
      INTCHK = .FALSE.
      OUTSET = .FALSE.
      XINIT = 0
      LABEL = ' '
      HAVJAC = .FALSE.
      CSVFP = C_NULL_PTR
      IF (RUN()) THEN
        IF (CLSCSV()) STOP
      ELSE IF (C_ASSOCIATED(CSVFP)) THEN
        IGNORE = CFCLOS(CSVFP)
      END IF
      WRITE (ERROR_UNIT, '(A)') TRIM(MSG)
      STOP 1, QUIET=.TRUE.
C
      CONTAINS
C
      LOGICAL FUNCTION RUN()
      DOUBLE PRECISION Y(MAXINT), TNOW, TNEXT, SPAN
      INTEGER K, IOS
      RUN = .FALSE.
      CALL PRGBEG()
      OPEN (LCSV, FILE='temp.csv', STATUS='OLD', IOSTAT=IOS)
      IF (IOS .EQ. 0) CLOSE (LCSV, STATUS='DELETE')
      PA = MARKED(MKPAR)
      IF (.NOT. RDPAR()) RETURN
      DE(NDUMMY/2+1:MAXDMP) = MARKED(MKDUM)
      DF(NDUMMY/2+1:MAXDMP) = MARKED(MKDUM)
      Y(1:NINTEG) = XINIT(1:NINTEG)
      H = TSTEP
C     The first evaluation comes before "temp.csv" is opened: a
C     "temp.PAR" that does not fit the program fails there and leaves
C     no results file.
      IF (.NOT. OUTSAT(TSTART, Y)) RETURN
      IF (.NOT. EVAL(TSTART)) RETURN
      IF (.NOT. OPNCSV()) RETURN
      IF (.NOT. WRROW(TSTART)) RETURN
      SPAN = TEND - TSTART
      TNOW = TSTART
      DO K = 1, NTIMES
        IF (K .EQ. NTIMES) THEN
          TNEXT = TEND
        ELSE
          TNEXT = TSTART + DBLE(K) * SPAN / DBLE(NTIMES)
        END IF
        IF (TNEXT .GT. TNOW) THEN
          IF (.NOT. ADVANC(Y, TNOW, TNEXT)) RETURN
        END IF
        TNOW = TNEXT
        IF (.NOT. OUTPUT(TNOW, Y)) RETURN
      END DO
      RUN = CHKNOP()
      END FUNCTION RUN
C
C ---- Numbers and messages ----
C
C A number as C writes it with "%.10e" (1.0000000000e-05).
      FUNCTION FMTNUM(V) RESULT(S)
      DOUBLE PRECISION V
      CHARACTER*24 S, B
      INTEGER I, J
      IF (ABS(V) .GT. HUGE(V)) THEN
        S = 'inf'
        IF (V .LT. 0) S = '-inf'
        RETURN
      ELSE IF (.NOT. (ABS(V) .LE. HUGE(V))) THEN
        S = 'nan'
        RETURN
      END IF
      WRITE (B, '(ES24.10E3)') V
      B = ADJUSTL(B)
      I = INDEX(B, 'E')
      J = I + 2
      IF (B(J:J) .EQ. '0') J = J + 1
      S = B(1:I-1) // 'e' // B(I+1:I+1) // B(J:I+4)
      END FUNCTION FMTNUM
C
      FUNCTION FMTINT(N) RESULT(S)
      INTEGER N
      CHARACTER*12 S
      WRITE (S, '(I0)') N
      END FUNCTION FMTINT
C
      LOGICAL FUNCTION FAIL(TEXT)
      CHARACTER*(*) TEXT
      MSG = TEXT
      FAIL = .FALSE.
      END FUNCTION FAIL
C
      LOGICAL FUNCTION LFAIL(LINENO, TEXT)
      INTEGER LINENO
      CHARACTER*(*) TEXT
      LFAIL = FAIL('temp.PAR line ' // TRIM(FMTINT(LINENO)) // ': '
     1  // TEXT)
      END FUNCTION LFAIL
C
C Whether record CODE is read for the first time on line LINENO (LNO is
C its line).
      LOGICAL FUNCTION RECONE(LNO, LINENO, CODE)
      INTEGER LNO, LINENO
      CHARACTER*(*) CODE
      RECONE = .TRUE.
      IF (LNO .NE. 0) THEN
        RECONE = LFAIL(LINENO, 'second ' // CODE // ' record (the '
     1    // 'first is on line ' // TRIM(FMTINT(LNO)) // ')')
      ELSE
        LNO = LINENO
      END IF
      END FUNCTION RECONE
C
      DOUBLE PRECISION FUNCTION MARKED(MARK)
      INTEGER(INT64) MARK
      MARKED = TRANSFER(MARK, 1D0)
      END FUNCTION MARKED
C
      LOGICAL FUNCTION ISMARK(V, MARK)
      DOUBLE PRECISION V
      INTEGER(INT64) MARK
      ISMARK = IAND(TRANSFER(V, 0_INT64), HUGE(0_INT64)) .EQ. MARK
      END FUNCTION ISMARK
C
C ---- "temp.PAR" ----
C Records, one a line, by their code in columns 1-2 (C "%e" numbers or
C Fortran E15.8 numbers, exponents of two or three digits):
C   LA k  label       output k's display label in columns 8-12
C   PA k  value       parameter k
C   NS n, IN n, ND n  states, additional integral and dummy variables
C   PT i  value       1 start time, 2 end time, 3 time step
C   NO n, OP n        output times, output variables
C   ST s  value       initial value of integral variable s
C   END               end of a complete file
C
C The next blank-separated token of LINE from position P (moved on).
      SUBROUTINE NEXTOK(LINE, P, TOK, N)
      CHARACTER*(*) LINE, TOK
      INTEGER P, N
      N = 0
      TOK = ' '
      DO WHILE (P .LE. LEN(LINE))
        IF (LINE(P:P) .NE. ' ' .AND. LINE(P:P) .NE. CHAR(9)) EXIT
        P = P + 1
      END DO
      DO WHILE (P .LE. LEN(LINE))
        IF (LINE(P:P) .EQ. ' ' .OR. LINE(P:P) .EQ. CHAR(9)) EXIT
        N = N + 1
        IF (N .LE. LEN(TOK)) TOK(N:N) = LINE(P:P)
        P = P + 1
      END DO
      END SUBROUTINE NEXTOK
C
      LOGICAL FUNCTION RDINT(LINE, P, IVAL)
      CHARACTER*(*) LINE
      INTEGER P, IVAL, N, IOS
      CHARACTER*40 TOK
      CALL NEXTOK(LINE, P, TOK, N)
      RDINT = .FALSE.
      IF (N .LT. 1 .OR. N .GT. 20) RETURN
      READ (TOK(1:N), '(I20)', IOSTAT=IOS) IVAL
      RDINT = IOS .EQ. 0
      END FUNCTION RDINT
C
C A real number: C text (1.000000e-05, 1.000000e+100) or Fortran text
C (0.10000000E+01, 0.10000000D+01, and 0.10000000+100, where the
C exponent letter gave way to a third digit).
      LOGICAL FUNCTION RDREAL(LINE, P, V)
      CHARACTER*(*) LINE
      INTEGER P, N, IOS
      DOUBLE PRECISION V
      CHARACTER*64 TOK
      CALL NEXTOK(LINE, P, TOK, N)
      RDREAL = .FALSE.
      IF (N .LT. 1 .OR. N .GT. 62) RETURN
      IF (INDEX('0123456789+-.', TOK(1:1)) .EQ. 0) RETURN
      READ (TOK(1:N), '(F64.0)', IOSTAT=IOS) V
      IF (IOS .NE. 0 .OR. .NOT. (ABS(V) .LE. HUGE(V))) RETURN
      RDREAL = .TRUE.
      END FUNCTION RDREAL
C
      LOGICAL FUNCTION RDREC(LINE, LINENO)
      CHARACTER*(*) LINE
      INTEGER LINENO, K, P, I, FIRST, LIMIT
      DOUBLE PRECISION V
      CHARACTER*2 CODE
      CHARACTER*40 WHAT
      RDREC = .FALSE.
      CODE = LINE(1:2)
      P = 3
      IF (CODE .EQ. 'LA') THEN
        IF (.NOT. RDINT(LINE, P, K)) THEN
          RDREC = LFAIL(LINENO, 'unreadable LA record')
          RETURN
        END IF
        IF (K .LT. 1 .OR. K .GT. MAXOUT) THEN
          RDREC = LFAIL(LINENO, 'output number ' // TRIM(FMTINT(K))
     1      // ' outside 1 .. ' // TRIM(FMTINT(MAXOUT)))
          RETURN
        END IF
        IF (.NOT. RECONE(LABLN(K), LINENO, 'LA')) RETURN
        LABEL(K) = ADJUSTL(LINE(8:12))
      ELSE IF (CODE .EQ. 'PA' .OR. CODE .EQ. 'ST'
     1    .OR. CODE .EQ. 'PT') THEN
        IF (.NOT. RDINT(LINE, P, K)) THEN
          RDREC = LFAIL(LINENO, 'unreadable ' // CODE // ' record')
          RETURN
        END IF
        IF (CODE .EQ. 'PT' .AND. (K .LT. 1 .OR. K .GT. 3)) THEN
          RDREC = LFAIL(LINENO, 'unreadable PT record')
          RETURN
        END IF
        IF (.NOT. RDREAL(LINE, P, V)) THEN
          RDREC = LFAIL(LINENO, 'unreadable ' // CODE // ' record')
          RETURN
        END IF
        IF (CODE .EQ. 'PA') THEN
          IF (K .LT. 1 .OR. K .GT. MAXPAR) THEN
            RDREC = LFAIL(LINENO, 'parameter number '
     1        // TRIM(FMTINT(K)) // ' outside 1 .. '
     2        // TRIM(FMTINT(MAXPAR)))
            RETURN
          END IF
          IF (.NOT. RECONE(PARLN(K), LINENO, 'PA')) RETURN
          PA(K) = V
        ELSE IF (CODE .EQ. 'ST') THEN
          IF (K .LT. 1 .OR. K .GT. MAXINT) THEN
            RDREC = LFAIL(LINENO, 'integral variable number '
     1        // TRIM(FMTINT(K)) // ' outside 1 .. '
     2        // TRIM(FMTINT(MAXINT)))
            RETURN
          END IF
          IF (.NOT. RECONE(INILN(K), LINENO, 'ST')) RETURN
          XINIT(K) = V
        ELSE
          IF (K .EQ. 1) TSTART = V
          IF (K .EQ. 2) TEND = V
          IF (K .EQ. 3) TSTEP = V
          IF (.NOT. RECONE(SEEN(3+K), LINENO, 'PT')) RETURN
        END IF
      ELSE
        I = INDEX('NSINNDNOOP', CODE)
        IF (CODE .EQ. '  ' .OR. MOD(I, 2) .NE. 1) THEN
          RDREC = LFAIL(LINENO, 'unknown record "'
     1      // TRIM(LINE(1:MIN(20, LEN(LINE)))) // '"')
          RETURN
        END IF
        I = (I + 1) / 2
        IF (.NOT. RDINT(LINE, P, K)) THEN
          RDREC = LFAIL(LINENO, 'unreadable ' // CODE // ' record')
          RETURN
        END IF
        IF (I .EQ. 4 .AND. K .LT. 1) THEN
          RDREC = LFAIL(LINENO,
     1      'the number of output times must be at least 1')
          RETURN
        END IF
        LIMIT = MAXINT
        WHAT = 'number of state variables'
        IF (I .EQ. 2) WHAT = 'number of additional integral variables'
        IF (I .EQ. 3) THEN
          LIMIT = 2 * MAXDMP
          WHAT = 'number of dummy variables'
        ELSE IF (I .EQ. 4) THEN
          LIMIT = 2000000000
          WHAT = 'number of output times'
        ELSE IF (I .EQ. 5) THEN
          LIMIT = MAXOUT
          WHAT = 'number of output variables'
        END IF
        IF (K .LT. 0 .OR. K .GT. LIMIT) THEN
          RDREC = LFAIL(LINENO, TRIM(WHAT) // ' ' // TRIM(FMTINT(K))
     1      // ' outside 0 .. ' // TRIM(FMTINT(LIMIT)))
          RETURN
        END IF
        IF (I .EQ. 1) NSTATE = K
        IF (I .EQ. 2) NADD = K
        IF (I .EQ. 3) NDUMMY = K
        IF (I .EQ. 4) NTIMES = K
        IF (I .EQ. 5) NOUTP = K
        FIRST = I
        IF (I .GE. 4) FIRST = I + 3
        IF (.NOT. RECONE(SEEN(FIRST), LINENO, CODE)) RETURN
      END IF
      RDREC = .TRUE.
      END FUNCTION RDREC
C
      LOGICAL FUNCTION RDPAR()
      CHARACTER*(MAXREC+1) LINE
      CHARACTER*200 IOTEXT
      CHARACTER*4 RECORD(8)
      INTEGER IOS, N, LINENO, S
      LOGICAL DONE
      DATA RECORD /'NS', 'IN', 'ND', 'PT 1', 'PT 2', 'PT 3', 'NO',
     1  'OP'/
      RDPAR = .FALSE.
      OPEN (LPAR, FILE='temp.PAR', STATUS='OLD', ACTION='READ',
     1  IOSTAT=IOS, IOMSG=IOTEXT)
      IF (IOS .NE. 0) THEN
        RDPAR = FAIL('cannot open temp.PAR: ' // TRIM(IOTEXT))
        RETURN
      END IF
      LINENO = 0
      DONE = .FALSE.
      DO WHILE (.NOT. DONE)
        LINE = ' '
        READ (LPAR, '(A)', ADVANCE='NO', SIZE=N, IOSTAT=IOS) LINE
        IF (IS_IOSTAT_END(IOS)) EXIT
        LINENO = LINENO + 1
        IF (IOS .EQ. 0) THEN
          CLOSE (LPAR)
          RDPAR = LFAIL(LINENO, 'longer than '
     1      // TRIM(FMTINT(MAXREC)) // ' characters')
          RETURN
        ELSE IF (.NOT. IS_IOSTAT_EOR(IOS)) THEN
          CLOSE (LPAR)
          RDPAR = FAIL('cannot read temp.PAR')
          RETURN
        END IF
        IF (INDEX(LINE(1:N), CHAR(0)) .GT. 0) THEN
          CLOSE (LPAR)
          RDPAR = LFAIL(LINENO, 'NUL character in column '
     1      // TRIM(FMTINT(INDEX(LINE(1:N), CHAR(0))))
     2      // ': not a parameter file')
          RETURN
        END IF
        IF (N .GT. 0) THEN
          IF (LINE(N:N) .EQ. CHAR(13)) LINE(N:N) = ' '
        END IF
        IF (LINE(1:3) .EQ. 'END') THEN
          DONE = .TRUE.
        ELSE IF (LEN_TRIM(LINE) .GT. 0) THEN
          IF (.NOT. RDREC(LINE, LINENO)) THEN
            CLOSE (LPAR)
            RETURN
          END IF
        END IF
      END DO
      CLOSE (LPAR)
      IF (.NOT. DONE) THEN
        RDPAR = FAIL('temp.PAR has no END record: the translation '
     1    // 'did not finish')
        RETURN
      END IF
      DO N = 1, 8
        IF (SEEN(N) .EQ. 0) THEN
          RDPAR = FAIL('temp.PAR has no ' // TRIM(RECORD(N))
     1      // ' record')
          RETURN
        END IF
      END DO
      NINTEG = NSTATE + NADD
      IF (NINTEG .GT. MAXINT) THEN
        RDPAR = FAIL('temp.PAR: ' // TRIM(FMTINT(NINTEG))
     1    // ' integral variables (NS + IN) exceed the limit of '
     2    // TRIM(FMTINT(MAXINT)))
        RETURN
      END IF
      DO S = NINTEG + 1, MAXINT
        IF (INILN(S) .NE. 0) THEN
          RDPAR = FAIL('temp.PAR: initial value for integral variable '
     1      // TRIM(FMTINT(S)) // ', but the model has '
     2      // TRIM(FMTINT(NINTEG)))
          RETURN
        END IF
      END DO
      IF (MOD(NDUMMY, 2) .NE. 0) THEN
        RDPAR = FAIL('temp.PAR: odd number of dummy variables ('
     1    // TRIM(FMTINT(NDUMMY)) // '); they come in DE/DF pairs')
        RETURN
      END IF
      IF (TEND .LT. TSTART) THEN
        RDPAR = FAIL('temp.PAR: end time ' // TRIM(FMTNUM(TEND))
     1    // ' is before start time ' // TRIM(FMTNUM(TSTART)))
        RETURN
      END IF
      IF (.NOT. (TSTEP .GT. 0)) THEN
        RDPAR = FAIL('temp.PAR: time step ' // TRIM(FMTNUM(TSTEP))
     1    // ' is not positive')
        RETURN
      END IF
C     The translator numbers the parameters from 1 without a gap.
      DO N = MAXPAR, 1, -1
        IF (PARLN(N) .NE. 0) EXIT
      END DO
      DO S = 1, N - 1
        IF (PARLN(S) .EQ. 0) THEN
          RDPAR = FAIL('temp.PAR has no PA ' // TRIM(FMTINT(S))
     1      // ' record (parameters up to ' // TRIM(FMTINT(N))
     2      // ' are given)')
          RETURN
        END IF
      END DO
      ND = NDUMMY
      NOUT = NOUTP
      RDPAR = .TRUE.
      END FUNCTION RDPAR
C
C ---- "temp.csv": header T and the output labels, then one row per
C output time.
C
      SUBROUTINE ADDFLD(ROW, N, TEXT)
      CHARACTER*(*) ROW, TEXT
      INTEGER N, I
      LOGICAL QUOTE
      QUOTE = SCAN(TEXT, ',"') .GT. 0
      IF (QUOTE) CALL ADDCHR(ROW, N, '"')
      DO I = 1, LEN(TEXT)
        IF (TEXT(I:I) .EQ. '"') CALL ADDCHR(ROW, N, '"')
        CALL ADDCHR(ROW, N, TEXT(I:I))
      END DO
      IF (QUOTE) CALL ADDCHR(ROW, N, '"')
      END SUBROUTINE ADDFLD
C
      SUBROUTINE ADDCHR(ROW, N, C)
      CHARACTER*(*) ROW
      CHARACTER*1 C
      INTEGER N
      N = N + 1
      ROW(N:N) = C
      END SUBROUTINE ADDCHR
C
      LOGICAL FUNCTION OPNCSV()
      CHARACTER*(24*(MAXOUT+1)) ROW
      INTEGER K, N, ENVLEN
      CHARACTER*8 ENVVAL
      OPNCSV = .FALSE.
C A sweep's variants set KIRN_RESULTS_BUFFERED: their rows are not
C flushed one by one (a write error still fails at a later row or at
C the close).
      CALL GET_ENVIRONMENT_VARIABLE('KIRN_RESULTS_BUFFERED', ENVVAL,
     1  ENVLEN)
      BUFCSV = ENVLEN .GT. 0
      CSVFP = CFOPEN('temp.csv' // C_NULL_CHAR, 'w' // C_NULL_CHAR)
      IF (.NOT. C_ASSOCIATED(CSVFP)) THEN
        OPNCSV = FAIL('cannot create temp.csv: ' // TRIM(SYSERR()))
        RETURN
      END IF
      N = 1
      ROW = 'T'
      DO K = 1, NOUTP
        CALL ADDCHR(ROW, N, ',')
        CALL ADDFLD(ROW, N, TRIM(LABEL(K)))
      END DO
      OPNCSV = WRLINE(ROW(1:N))
      END FUNCTION OPNCSV
C
C The C library's text for its last error (errno).
      FUNCTION SYSERR() RESULT(S)
      CHARACTER*200 S
      INTEGER(C_INT), POINTER :: CODE
      CHARACTER(KIND=C_CHAR), POINTER :: TEXT(:)
      INTEGER I
      S = ' '
      CALL C_F_POINTER(CERRNO(), CODE)
      CALL C_F_POINTER(CSTRER(CODE), TEXT, (/ LEN(S) /))
      DO I = 1, LEN(S)
        IF (TEXT(I) .EQ. C_NULL_CHAR) EXIT
        S(I:I) = TEXT(I)
      END DO
      END FUNCTION SYSERR
C
C Writes and flushes (unless buffered) one line of "temp.csv"; a failed
C write or flush (a full disk) ends the run with the reason, so a cut
C results file never passes for a whole one.
      LOGICAL FUNCTION WRLINE(TEXT)
      CHARACTER*(*) TEXT
      WRLINE = .TRUE.
      IF (CFPUTS(TEXT // CHAR(10) // C_NULL_CHAR, CSVFP) .LT. 0) THEN
        WRLINE = FAIL('cannot write temp.csv: ' // TRIM(SYSERR()))
      ELSE IF (.NOT. BUFCSV) THEN
        IF (CFFLSH(CSVFP) .NE. 0) WRLINE =
     1    FAIL('cannot write temp.csv: ' // TRIM(SYSERR()))
      END IF
      END FUNCTION WRLINE
C
C Closes "temp.csv"; the close can fail as a write does.
      LOGICAL FUNCTION CLSCSV()
      CLSCSV = .TRUE.
      IF (CFCLOS(CSVFP) .NE. 0) CLSCSV =
     1  FAIL('cannot write temp.csv: ' // TRIM(SYSERR()))
      CSVFP = C_NULL_PTR
      END FUNCTION CLSCSV
C
      LOGICAL FUNCTION WRROW(TT)
      DOUBLE PRECISION TT
      CHARACTER*(24*(MAXOUT+1)) ROW
      INTEGER K, N
      ROW = FMTNUM(TT)
      N = LEN_TRIM(ROW)
      DO K = 1, NOUTP
        ROW(N+1:) = ',' // FMTNUM(OP(K))
        N = LEN_TRIM(ROW)
      END DO
      WRROW = WRLINE(ROW(1:N))
      END FUNCTION WRROW
C
C ---- Dummy pairs: find v with FU(I, T, X) = v(I) for I = 1 .. ND.
C
      DOUBLE PRECISION FUNCTION DMGET(I)
      INTEGER I
      IF (MOD(I, 2) .EQ. 1) THEN
        DMGET = DE((I + 1) / 2)
      ELSE
        DMGET = DF(I / 2)
      END IF
      END FUNCTION DMGET
C
      SUBROUTINE DMSET(I, V)
      INTEGER I
      DOUBLE PRECISION V
      IF (MOD(I, 2) .EQ. 1) THEN
        DE((I + 1) / 2) = V
      ELSE
        DF(I / 2) = V
      END IF
      END SUBROUTINE DMSET
C
C Whether FU(I) of the last evaluation is close enough to v(I).
      LOGICAL FUNCTION DMTOL(I)
      INTEGER I
      DOUBLE PRECISION V
      V = DMGET(I)
      DMTOL = ABS(DMFU(I) - V)
     1  .LE. DMRTOL * (ABS(V) + ABS(DMFU(I))) + DMATOL
      END FUNCTION DMTOL
C
C Residuals R(I) = FU(I) - v(I) at the current T and X; returns the sum
C of their squares (HUGE when it is not finite) and tells in CONV
C whether every one is within its tolerance.
      DOUBLE PRECISION FUNCTION DMRES(R, CONV)
      DOUBLE PRECISION R(*), SUM
      LOGICAL CONV
      INTEGER I
      SUM = 0
      CONV = .TRUE.
      DO I = 1, NDUMMY
        DMFU(I) = FU(I, T, X)
        R(I) = DMFU(I) - DMGET(I)
        SUM = SUM + R(I) * R(I)
        IF (.NOT. DMTOL(I)) CONV = .FALSE.
      END DO
      DMRES = SUM
      IF (.NOT. (SUM .LE. HUGE(SUM))) DMRES = HUGE(SUM)
      END FUNCTION DMRES
C
C Finite-difference Jacobian of the residuals at the current values,
C its column norms and its LU factors; false when it is singular or
C not finite.
      LOGICAL FUNCTION DMJAC(R)
      DOUBLE PRECISION R(*), SHIFT(2*MAXDMP), KEEP, DELTA, SWAP, F
      DOUBLE PRECISION NORM, DUMMY
      LOGICAL CONV
      INTEGER I, J, C, BEST
      DMJAC = .FALSE.
      DO J = 1, NDUMMY
        KEEP = DMGET(J)
        DELTA = 1.4901161193847656D-8 * MAX(ABS(KEEP), 1D0)
        CALL DMSET(J, KEEP + DELTA)
        DUMMY = DMRES(SHIFT, CONV)
        CALL DMSET(J, KEEP)
        NORM = 0
        DO I = 1, NDUMMY
          AJAC(I, J) = (SHIFT(I) - R(I)) / DELTA
          ALU(I, J) = AJAC(I, J)
          NORM = NORM + AJAC(I, J) * AJAC(I, J)
        END DO
        IF (.NOT. (NORM .LE. HUGE(NORM))) RETURN
        IF (NORM .GT. 0) THEN
          COLNRM(J) = SQRT(NORM)
        ELSE
          COLNRM(J) = 1
        END IF
      END DO
      DO C = 1, NDUMMY
        BEST = C
        DO I = C + 1, NDUMMY
          IF (ABS(ALU(I, C)) .GT. ABS(ALU(BEST, C))) BEST = I
        END DO
        IPIV(C) = BEST
        IF (.NOT. (ABS(ALU(BEST, C)) .GT. 0)) RETURN
        IF (BEST .NE. C) THEN
          DO J = 1, NDUMMY
            SWAP = ALU(C, J)
            ALU(C, J) = ALU(BEST, J)
            ALU(BEST, J) = SWAP
          END DO
        END IF
        DO I = C + 1, NDUMMY
          ALU(I, C) = ALU(I, C) / ALU(C, C)
          F = ALU(I, C)
          DO J = C + 1, NDUMMY
            ALU(I, J) = ALU(I, J) - F * ALU(C, J)
          END DO
        END DO
      END DO
      DMJAC = .TRUE.
      END FUNCTION DMJAC
C
      SUBROUTINE DMSOLV(B)
      DOUBLE PRECISION B(*), SWAP
      INTEGER I, J, C
      DO C = 1, NDUMMY
        SWAP = B(C)
        B(C) = B(IPIV(C))
        B(IPIV(C)) = SWAP
        DO I = C + 1, NDUMMY
          B(I) = B(I) - ALU(I, C) * B(C)
        END DO
      END DO
      DO I = NDUMMY, 1, -1
        DO J = I + 1, NDUMMY
          B(I) = B(I) - ALU(I, J) * B(J)
        END DO
        B(I) = B(I) / ALU(I, I)
      END DO
      END SUBROUTINE DMSOLV
C
C Length of V in the variables scaled by the column norms.
      DOUBLE PRECISION FUNCTION DMNORM(V)
      DOUBLE PRECISION V(*), SUM
      INTEGER I
      SUM = 0
      DO I = 1, NDUMMY
        SUM = SUM + (COLNRM(I) * V(I)) * (COLNRM(I) * V(I))
      END DO
      DMNORM = SQRT(SUM)
      END FUNCTION DMNORM
C
C The dogleg step for the residuals R within the scaled distance
C RADIUS: the Newton step when it fits; otherwise the point at that
C distance on the path that runs from the current values to the minimum
C of |R + J S| along the steepest descent and on to the Newton step.
C Returns whether the step is the whole Newton step.
      LOGICAL FUNCTION DOGLEG(R, RADIUS, STEP)
      DOUBLE PRECISION R(*), RADIUS, STEP(*)
      DOUBLE PRECISION G(2*MAXDMP), GG, CURV, SUM, SNORM, GNORM, ALPHA
      DOUBLE PRECISION AB, BB, B, ROOM, ROOT, TAU, DESC
      INTEGER I, J, N
      N = NDUMMY
      DO I = 1, N
        STEP(I) = -R(I)
      END DO
      CALL DMSOLV(STEP)
      SNORM = DMNORM(STEP)
      DOGLEG = SNORM .LE. RADIUS
      IF (DOGLEG) RETURN
C     G: gradient of |R|**2 / 2 in the scaled variables; CURV:
C     |J D**-1 G|**2.
      GG = 0
      CURV = 0
      DO J = 1, N
        SUM = 0
        DO I = 1, N
          SUM = SUM + AJAC(I, J) * R(I)
        END DO
        G(J) = SUM / COLNRM(J)
        GG = GG + G(J) * G(J)
      END DO
      DO I = 1, N
        SUM = 0
        DO J = 1, N
          SUM = SUM + AJAC(I, J) * (G(J) / COLNRM(J))
        END DO
        CURV = CURV + SUM * SUM
      END DO
      IF (.NOT. (GG .GT. 0 .AND. CURV .GT. 0)) THEN
        DO J = 1, N
          STEP(J) = STEP(J) * (RADIUS / SNORM)
        END DO
        RETURN
      END IF
      GNORM = SQRT(GG)
      ALPHA = GG / CURV
      IF (ALPHA * GNORM .GE. RADIUS) THEN
        DO J = 1, N
          STEP(J) = -(RADIUS / GNORM) * (G(J) / COLNRM(J))
        END DO
        RETURN
      END IF
C     From the descent minimum -ALPHA G towards the Newton point, B the
C     scaled way there.
      AB = 0
      BB = 0
      DO J = 1, N
        B = COLNRM(J) * STEP(J) + ALPHA * G(J)
        AB = AB - ALPHA * G(J) * B
        BB = BB + B * B
      END DO
      ROOM = RADIUS * RADIUS - (ALPHA * GNORM) * (ALPHA * GNORM)
      ROOT = SQRT(AB * AB + BB * ROOM)
      IF (AB .LE. 0) THEN
        TAU = (ROOT - AB) / BB
      ELSE
        TAU = ROOM / (AB + ROOT)
      END IF
      DO J = 1, N
        DESC = -ALPHA * (G(J) / COLNRM(J))
        STEP(J) = DESC + TAU * (STEP(J) - DESC)
      END DO
      END FUNCTION DOGLEG
C
C Powell's hybrid method from the current values. The Jacobian of an
C earlier call is used again until a step with it fails or makes too
C little progress; a step with a Jacobian taken at the current values
C that fails shrinks the trust region instead. A singular Jacobian ends
C the search: as a singular loop at the starting values, as no
C convergence after a step. Returns 0 (converged), 1 (singular loop) or
C 2 (not converged).
      INTEGER FUNCTION HYBRID()
      DOUBLE PRECISION R(2*MAXDMP), TRIAL(2*MAXDMP), STEP(2*MAXDMP)
      DOUBLE PRECISION KEEP(2*MAXDMP), VNOW(2*MAXDMP)
      DOUBLE PRECISION SUM, RADIUS, SNORM, LINEAR, PRED, NEXT, RATIO
      INTEGER ITER, I, J, N
      LOGICAL CONV, FRESH, WHOLE, SMALL, MOVED
      N = NDUMMY
      FRESH = .FALSE.
      MOVED = .FALSE.
      SUM = DMRES(R, CONV)
      RADIUS = -1
      HYBRID = 0
      DO ITER = 1, DMMAXI
        IF (CONV) RETURN
        IF (.NOT. HAVJAC) THEN
          IF (.NOT. DMJAC(R)) THEN
            HYBRID = 1
            IF (MOVED) HYBRID = 2
            RETURN
          END IF
          HAVJAC = .TRUE.
          FRESH = .TRUE.
        END IF
        IF (RADIUS .LT. 0) THEN
          DO I = 1, N
            VNOW(I) = DMGET(I)
          END DO
          RADIUS = 100 * DMNORM(VNOW)
          IF (.NOT. (RADIUS .GT. 0)) RADIUS = 100
        END IF
        WHOLE = DOGLEG(R, RADIUS, STEP)
        SNORM = DMNORM(STEP)
        LINEAR = 0
        SMALL = .TRUE.
        DO I = 1, N
          PRED = R(I)
          DO J = 1, N
            PRED = PRED + AJAC(I, J) * STEP(J)
          END DO
          LINEAR = LINEAR + PRED * PRED
          KEEP(I) = DMGET(I)
          CALL DMSET(I, KEEP(I) + STEP(I))
          IF (.NOT. (ABS(STEP(I)) .LE. 1D-13 * ABS(DMGET(I))))
     1      SMALL = .FALSE.
        END DO
        NEXT = DMRES(TRIAL, CONV)
        IF (CONV .OR. (FRESH .AND. WHOLE .AND. SMALL
     1    .AND. NEXT .LT. HUGE(NEXT))) RETURN
        RATIO = -1
        IF (NEXT .LT. HUGE(NEXT) .AND. SUM - LINEAR .GT. 0)
     1    RATIO = (SUM - NEXT) / (SUM - LINEAR)
        IF (FRESH) THEN
          IF (RATIO .LT. 0.1D0) THEN
            RADIUS = 0.5D0 * MIN(RADIUS, SNORM)
          ELSE IF (RATIO .GE. 0.5D0) THEN
            RADIUS = MAX(RADIUS, 2 * SNORM)
          END IF
        END IF
        IF (RATIO .GT. 1D-4) THEN
          MOVED = .TRUE.
          IF (RATIO .LT. 0.1D0 .OR. .NOT. (NEXT .LE. 0.25D0 * SUM))
     1      HAVJAC = .FALSE.
          FRESH = .FALSE.
          SUM = NEXT
          R(1:N) = TRIAL(1:N)
        ELSE
          DO I = 1, N
            CALL DMSET(I, KEEP(I))
          END DO
          IF (.NOT. FRESH) THEN
            HAVJAC = .FALSE.
          ELSE IF (RADIUS .LE. 1D-14 * DMNORM(KEEP)) THEN
            EXIT
          END IF
        END IF
      END DO
      IF (.NOT. CONV) HYBRID = 2
      END FUNCTION HYBRID
C
C One pair m by bracketing, the other pairs held: the flow DF(m) is
C searched for a change of sign of FU(2m) - DF(m), and for each trial
C flow the effort DE(m) likewise for FU(2m-1) - DE(m). Each search
C widens a bracket outward from the current value, doubling its width,
C and closes it by the Illinois rule, bisecting every fourth step. IV is
C the index of the variable in v: 2m-1 for the effort, 2m for the flow.
      RECURSIVE LOGICAL FUNCTION BRACKT(IV) RESULT(OK)
      INTEGER IV, K, SIDE
      DOUBLE PRECISION START, A, FA, B, FB, WIDTH, XT, FX
      LOGICAL FOUND, LIVE(2)
      START = DMGET(IV)
      A = START
      B = START
      FB = 0
      OK = PAIRES(IV, A, FA)
      IF (OK) THEN
        IF (DMTOL(IV)) RETURN
        WIDTH = ABS(FA) + 1D-6 * ABS(A)
        FOUND = .FALSE.
        LIVE = .TRUE.
        K = 0
        DO WHILE (K .LT. BRWIDE .AND. .NOT. FOUND
     1    .AND. (LIVE(1) .OR. LIVE(2)))
          DO SIDE = 1, 2
            IF (FOUND) EXIT
            IF (.NOT. LIVE(SIDE)) CYCLE
            IF (SIDE .EQ. 1) THEN
              B = A + WIDTH
            ELSE
              B = A - WIDTH
            END IF
            IF (.NOT. PAIRES(IV, B, FB)) THEN
              LIVE(SIDE) = .FALSE.
              CYCLE
            END IF
            IF (DMTOL(IV)) RETURN
            FOUND = (FB .LT. 0) .NEQV. (FA .LT. 0)
          END DO
          WIDTH = 2 * WIDTH
          K = K + 1
        END DO
        K = 0
        DO WHILE (FOUND .AND. K .LT. BRSTEP)
          XT = B - FB * (B - A) / (FB - FA)
          IF (MOD(K, 4) .EQ. 3 .OR. .NOT. (XT .GT. MIN(A, B)
     1      .AND. XT .LT. MAX(A, B))) XT = A + 0.5D0 * (B - A)
          IF (.NOT. (XT .GT. MIN(A, B) .AND. XT .LT. MAX(A, B))) EXIT
          IF (.NOT. PAIRES(IV, XT, FX)) EXIT
          IF (DMTOL(IV)) RETURN
          IF ((FX .LT. 0) .NEQV. (FB .LT. 0)) THEN
            A = B
            FA = FB
          ELSE
            FA = 0.5D0 * FA
          END IF
          B = XT
          FB = FX
          K = K + 1
        END DO
      END IF
      CALL DMSET(IV, START)
      OK = .FALSE.
      END FUNCTION BRACKT
C
C FU(IV) - v(IV) with v(IV) = XV, the effort of the pair solved first
C for a trial flow; false when that fails or the residual is not
C finite.
      RECURSIVE LOGICAL FUNCTION PAIRES(IV, XV, RESID) RESULT(OK)
      INTEGER IV
      DOUBLE PRECISION XV, RESID, R(2*MAXDMP), DUMMY
      LOGICAL CONV
      CALL DMSET(IV, XV)
      OK = .FALSE.
      IF (MOD(IV, 2) .EQ. 0) THEN
        IF (.NOT. BRACKT(IV - 1)) RETURN
      END IF
      DUMMY = DMRES(R, CONV)
      RESID = R(IV)
      OK = ABS(RESID) .LE. HUGE(RESID)
      END FUNCTION PAIRES
C
C Solves the loop at the current T and X, starting from the last
C solution: by the hybrid method, or else again from the last solution
C pair by pair, in sweeps over the pairs until every residual is within
C its tolerance; a sweep that does not lower the sum of the squared
C residuals ends them.
      LOGICAL FUNCTION SOLVDM()
      DOUBLE PRECISION START(2*MAXDMP), R(2*MAXDMP), SUM, PREV
      INTEGER I, N, STATUS, SWEEP
      LOGICAL CONV, SOLVED
      N = NDUMMY
      DO I = 1, N
        START(I) = DMGET(I)
      END DO
      STATUS = HYBRID()
      SOLVDM = .TRUE.
      IF (STATUS .EQ. 0) RETURN
      HAVJAC = .FALSE.
      DO I = 1, N
        CALL DMSET(I, START(I))
      END DO
      PREV = HUGE(PREV)
      DO SWEEP = 1, PRSWEP
        SOLVED = .TRUE.
        DO I = 2, N, 2
          IF (SOLVED) SOLVED = BRACKT(I)
        END DO
        IF (.NOT. SOLVED) EXIT
        SUM = DMRES(R, CONV)
        IF (CONV) RETURN
        IF (.NOT. (SUM .LT. PREV)) EXIT
        PREV = SUM
      END DO
      IF (.NOT. CHKMRK(DMFU, N)) THEN
        SOLVDM = .FALSE.
      ELSE IF (STATUS .EQ. 1) THEN
        SOLVDM = FAIL('dummy variables: singular algebraic loop '
     1    // 'at T=' // TRIM(FMTNUM(T)))
      ELSE
        SOLVDM = FAIL('dummy variables did not converge at T='
     1    // TRIM(FMTNUM(T)))
      END IF
      END FUNCTION SOLVDM
C
C ---- Does "temp.PAR" fit the program? ----
C FUNC sets DX for every integral variable the program was translated
C with, OUT sets OP for every output: elements marked MKNSET before a
C call and set by it give the program's counts. A result marked as
C coming from a missing parameter or dummy value names the record at
C fault.
C
      LOGICAL FUNCTION CHKMRK(V, N)
      DOUBLE PRECISION V(*)
      INTEGER N, I
      CHKMRK = .TRUE.
      DO I = 1, N
        IF (ISMARK(V(I), MKPAR)) THEN
          CHKMRK = FAIL('temp.PAR does not fit the program: it uses '
     1      // 'a parameter that has no PA record')
          RETURN
        ELSE IF (ISMARK(V(I), MKDUM)) THEN
          CHKMRK = LFAIL(SEEN(3), 'ND ' // TRIM(FMTINT(NDUMMY))
     1      // ' dummy variables, but the program uses more')
          RETURN
        END IF
      END DO
      END FUNCTION CHKMRK
C
      LOGICAL FUNCTION CHKINT()
      INTEGER S, NSET
      NSET = 0
      DO S = 1, MAXINT
        IF (.NOT. ISMARK(DX(S), MKNSET)) NSET = S
      END DO
      INTCHK = .TRUE.
      CHKINT = .TRUE.
      IF (NSET .NE. NINTEG) CHKINT = LFAIL(SEEN(1), 'NS '
     1  // TRIM(FMTINT(NSTATE)) // ' and IN ' // TRIM(FMTINT(NADD))
     2  // ' give ' // TRIM(FMTINT(NINTEG)) // ' integral variables, '
     3  // 'but the program has ' // TRIM(FMTINT(NSET)))
      END FUNCTION CHKINT
C
C After a call of OUT: OP elements that it did not set keep their
C earlier values.
      LOGICAL FUNCTION CHKOUT(EARLY)
      DOUBLE PRECISION EARLY(*)
      INTEGER K
      DO K = 1, MAXOUT
        IF (ISMARK(OP(K), MKNSET)) THEN
          OP(K) = EARLY(K)
        ELSE IF (K .GT. NOUTP) THEN
          CHKOUT = LFAIL(SEEN(8), 'OP ' // TRIM(FMTINT(NOUTP))
     1      // ' output variables, but the program sets output '
     2      // TRIM(FMTINT(K)))
          RETURN
        ELSE
          OUTSET(K) = .TRUE.
        END IF
      END DO
      CHKOUT = CHKMRK(OP, NOUTP)
      END FUNCTION CHKOUT
C
C At the end of the run: every output of the file was set at least once.
      LOGICAL FUNCTION CHKNOP()
      INTEGER K
      CHKNOP = .TRUE.
      DO K = 1, NOUTP
        IF (.NOT. OUTSET(K)) THEN
          CHKNOP = LFAIL(SEEN(8), 'OP ' // TRIM(FMTINT(NOUTP))
     1      // ' output variables, but the program does not set '
     2      // 'output ' // TRIM(FMTINT(K)))
          RETURN
        END IF
      END DO
      END FUNCTION CHKNOP
C
C ---- Progress on standard error ----
C
C About every tenth of a second of wall time the run writes one line
C "progress T START END" to standard error: the simulated time, the
C start and the end time, each as C writes "%.10e". The first comes only
C once that much time has passed, so a short run prints none. The clock
C is read at every PRGEVR-th evaluation, a number kept to about one read
C per 5 to 20 ms, so that a model that evaluates fast does not pay for
C the clock.
      SUBROUTINE PRGBEG()
      CHARACTER*8 ENVVAL
      INTEGER ENVST
      CALL GET_ENVIRONMENT_VARIABLE('KIRN_PROGRESS', ENVVAL,
     1  STATUS=ENVST)
      PRGON = .NOT. (ENVST .EQ. 0 .AND. ENVVAL .EQ. '0')
      CALL SYSTEM_CLOCK(COUNT=PRGRD, COUNT_RATE=PRGRAT)
      PRGNXT = PRGRD + PRGRAT / 10
      PRGEVR = 1
      PRGCNT = 0
      PRGSHW = -HUGE(PRGSHW)
      END SUBROUTINE PRGBEG
C
      SUBROUTINE PROGRS(TT)
      DOUBLE PRECISION TT
      INTEGER(INT64) NOW, SINCE
      IF (.NOT. PRGON) RETURN
      PRGCNT = PRGCNT + 1
      IF (PRGCNT .LT. PRGEVR) RETURN
      PRGCNT = 0
      CALL SYSTEM_CLOCK(COUNT=NOW)
      SINCE = NOW - PRGRD
      PRGRD = NOW
      IF (SINCE .LT. PRGRAT / 200 .AND. PRGEVR .LT. 1024) THEN
        PRGEVR = PRGEVR * 2
      ELSE IF (SINCE .GT. PRGRAT / 20) THEN
        PRGEVR = 1
      ELSE IF (SINCE .GT. PRGRAT / 50 .AND. PRGEVR .GT. 1) THEN
        PRGEVR = PRGEVR / 2
      END IF
      IF (NOW .LT. PRGNXT) RETURN
      PRGSHW = MAX(PRGSHW, TT)
      WRITE (ERROR_UNIT, '(A)') 'progress ' // TRIM(FMTNUM(PRGSHW))
     1  // ' '
     2  // TRIM(FMTNUM(TSTART)) // ' ' // TRIM(FMTNUM(TEND))
      PRGNXT = NOW + PRGRAT / 10
      END SUBROUTINE PROGRS
C
C ---- Driving the generated code ----
C
C Derivatives at time TT for the state in X; the result is in DX.
      LOGICAL FUNCTION EVAL(TT)
      DOUBLE PRECISION TT
      T = TT
      EVAL = .FALSE.
      IF (NDUMMY .GT. 0) THEN
        IF (.NOT. SOLVDM()) RETURN
      END IF
      IF (.NOT. INTCHK) DX = MARKED(MKNSET)
      CALL FUNC(T, X, NINTEG)
      IF (.NOT. INTCHK) THEN
        IF (.NOT. CHKINT()) RETURN
      END IF
      CALL PROGRS(TT)
      EVAL = CHKMRK(DX, NINTEG)
      END FUNCTION EVAL
C
C The outputs at time TT for the state in Y, in OP.
      LOGICAL FUNCTION OUTSAT(TT, Y)
      DOUBLE PRECISION TT, Y(*), EARLY(MAXOUT)
      X(1:NINTEG) = Y(1:NINTEG)
      T = TT
      OUTSAT = .FALSE.
      IF (NDUMMY .GT. 0) THEN
        IF (.NOT. SOLVDM()) RETURN
      END IF
      EARLY = OP
      OP = MARKED(MKNSET)
      CALL OUT
      OUTSAT = CHKOUT(EARLY)
      END FUNCTION OUTSAT
C
      LOGICAL FUNCTION OUTPUT(TT, Y)
      DOUBLE PRECISION TT, Y(*)
      OUTPUT = OUTSAT(TT, Y)
      IF (OUTPUT) OUTPUT = WRROW(TT)
      END FUNCTION OUTPUT
C
      LOGICAL FUNCTION CHKFIN(Y, TT)
      DOUBLE PRECISION Y(*), TT
      INTEGER S
      CHKFIN = .TRUE.
      DO S = 1, NINTEG
        IF (.NOT. (ABS(Y(S)) .LE. HUGE(Y(S)))) THEN
          CHKFIN = FAIL('state X(' // TRIM(FMTINT(S))
     1      // ') is not finite at T=' // TRIM(FMTNUM(TT)))
          RETURN
        END IF
      END DO
      END FUNCTION CHKFIN
C ==== End of the common part.
C
C Classic Runge-Kutta of order 4. Each output interval is cut into the
C fewest equal steps that are no longer than the time step. X holds the
C stage states; ACC gathers k1 + 2 k2 + 2 k3 (k4 is taken from DX).
      LOGICAL FUNCTION ADVANC(Y, T0, T1)
      DOUBLE PRECISION Y(*), T0, T1, SPAN, COUNT, HH, TT, TEND1
      DOUBLE PRECISION ACC(MAXINT)
      INTEGER(INT64) NSTEPS, J
      INTEGER N
      ADVANC = .FALSE.
      N = NINTEG
      SPAN = T1 - T0
      COUNT = SPAN / TSTEP * (1 - 1D-12)
      IF (COUNT .GT. 1D15) THEN
        ADVANC = FAIL('time step ' // TRIM(FMTNUM(TSTEP))
     1    // ' too small for the output interval at T='
     2    // TRIM(FMTNUM(T0)))
        RETURN
      END IF
      NSTEPS = MAX(1_INT64, CEILING(COUNT, KIND=INT64))
      HH = SPAN / DBLE(NSTEPS)
      H = HH
      DO J = 0, NSTEPS - 1
        TT = T0
        IF (J .GT. 0) TT = T0 + DBLE(J) * HH
        X(1:N) = Y(1:N)
        IF (.NOT. EVAL(TT)) RETURN
        ACC(1:N) = DX(1:N)
        X(1:N) = Y(1:N) + 0.5D0 * HH * DX(1:N)
        IF (.NOT. EVAL(TT + 0.5D0 * HH)) RETURN
        ACC(1:N) = ACC(1:N) + 2 * DX(1:N)
        X(1:N) = Y(1:N) + 0.5D0 * HH * DX(1:N)
        IF (.NOT. EVAL(TT + 0.5D0 * HH)) RETURN
        ACC(1:N) = ACC(1:N) + 2 * DX(1:N)
        X(1:N) = Y(1:N) + HH * DX(1:N)
        TEND1 = TT + HH
        IF (J + 1 .EQ. NSTEPS) TEND1 = T1
        IF (.NOT. EVAL(TEND1)) RETURN
        Y(1:N) = Y(1:N) + HH / 6 * (ACC(1:N) + DX(1:N))
        IF (.NOT. CHKFIN(Y, TEND1)) RETURN
      END DO
      ADVANC = .TRUE.
      END FUNCTION ADVANC
C
      END PROGRAM SIMUL
