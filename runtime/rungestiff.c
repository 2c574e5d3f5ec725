/* rungestiff.c: main program of a simulation program for stiff models; variable-order backward
   differentiation formulas (BDF) with Newton iteration, from the CVODE solver of SUNDIALS.

   Build and run in the working folder beside "temp.c" and "temp.PAR" (Debian: libsundials-dev):
       gcc -o temp temp.c rungestiff.c -lsundials_cvode -lsundials_nvecserial -lm && ./temp
   The program reads "temp.PAR", integrates from the start time to the end time and writes
   "temp.csv" at the output times, on which the steps land exactly; CVODE chooses the steps and
   the order (1 to 5) itself, so the time step of the file is not used. The Newton iteration
   solves with a dense matrix and a Jacobian taken by difference quotients of the right-hand
   side. On bad input or a failed run it writes a message to standard error and ends with exit
   status 1. */

#include <ctype.h>
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

/* Error tolerances of a step. RTOL is the relative tolerance of the automatic-step integrator;
   CVODE is asked for RTOL / BDF_MARGIN, since the global error of its backward differentiation
   formulas runs to several times the local error it controls. The local error of integral
   variable s must stay within that times the largest |X[s]| of the run so far, plus ATOL_FLOOR
   (weighted root mean square over the variables): each variable is held to its own scale, so
   that a charge of 1e-6 is integrated as closely as a displacement of 1. */
#define RTOL 1e-6
#define BDF_MARGIN 100
#define ATOL_FLOOR 1e-15

/* ==== Common part: kept identical in every C integrator (the runtime tests compare them). */

/* Storage defined by the generated "temp.c". */
extern double OP[100];
extern double H, X[130], XX[30], T;
extern double PA[10000];
extern double DX[130];
void FUNC(double t, double x[], int n);
void DOUT(void);
double FU(int i, double t, double x[]);

enum {
  MAX_INTEGRALS = 130,     /* X, DX */
  MAX_OUTPUTS = 100,       /* OP */
  MAX_PARAMETER = 9999,    /* PA[1] .. PA[9999] */
  MAX_DUMMY_PAIRS = 40,    /* DE(1) .. DE(40), DF(1) .. DF(40) */
  MAX_RECORD = 512,        /* longest "temp.PAR" line accepted */
  LABEL_WIDTH = 5
};

/* The algebraic loop of the dummy pairs (solved below): every residual FU(I) - v(I) must come
   within DUMMY_RTOL * (|v(I)| + |FU(I)|) + DUMMY_ATOL, or a whole Newton step with a Jacobian
   taken at the current values must change no value by more than 1e-13 relative. At most
   DUMMY_MAX_ITERATIONS steps of the hybrid method; at most PAIR_SWEEPS sweeps pair by pair,
   where a bracket search widens at most BRACKET_WIDENINGS times and closes in at most
   BRACKET_STEPS steps. */
#define DUMMY_RTOL 1e-10
#define DUMMY_ATOL 1e-14
#define DUMMY_MAX_ITERATIONS 100
#define PAIR_SWEEPS 50
#define BRACKET_WIDENINGS 80
#define BRACKET_STEPS 400

typedef struct {
  long nState, nAdditional, nDummy, nOutput, nOutputTimes;
  double start, end, step;
  /* Line of each record, 0 while it has not been read. */
  int seen[8]; /* NS, IN, ND, PT 1, PT 2, PT 3, NO, OP */
  int labelLine[MAX_OUTPUTS];
  int parameterLine[MAX_PARAMETER + 1];
  int initialLine[MAX_INTEGRALS];
  char label[MAX_OUTPUTS][LABEL_WIDTH + 1];
  double initial[MAX_INTEGRALS];
} Setup;

static Setup setup;
static int nIntegral;
static char message[400];

static int fail(const char *format, ...)
{
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);
  return 0;
}

/* NaN values with payloads of their own: a parameter that "temp.PAR" does not give, a dummy
   value beyond its ND record, an element of DX or OP that the program has not set. Arithmetic
   passes a NaN's payload on, so a result that carries one tells where it came from. */
#define MISSING_PARAMETER 0x7ff84b49524e5041ULL
#define MISSING_DUMMY 0x7ff84b49524e4444ULL
#define NOT_SET 0x7ff84b49524e4e53ULL

static double marked(unsigned long long mark)
{
  double value;
  memcpy(&value, &mark, sizeof value);
  return value;
}

static int isMarked(double value, unsigned long long mark)
{
  unsigned long long bits;
  memcpy(&bits, &value, sizeof bits);
  return (bits & 0x7fffffffffffffffULL) == mark;
}

/* Whether record `code` is read for the first time on line `lineNo` (*first is its line). */
static int firstRecord(int *first, int lineNo, const char *code)
{
  if (*first)
    return fail("temp.PAR line %d: second %s record (the first is on line %d)", lineNo, code,
                *first);
  *first = lineNo;
  return 1;
}

/* DSIGN(a, b): the magnitude of a with the sign of b. */
double DSIGN(double a, double b)
{
  return copysign(a, b);
}

/* Values of the dummy inputs: v[2m-2] is DE(m), v[2m-1] is DF(m), so that v[I-1] is the
   value that FU(I) must reproduce. */
static double dummyValue[2 * MAX_DUMMY_PAIRS];

double DE(int m)
{
  return m >= 1 && 2 * m <= setup.nDummy ? dummyValue[2 * m - 2] : marked(MISSING_DUMMY);
}

double DF(int m)
{
  return m >= 1 && 2 * m <= setup.nDummy ? dummyValue[2 * m - 1] : marked(MISSING_DUMMY);
}

/* ---- "temp.PAR" ----
   Records, one a line, by their code in columns 1-2 (C "%e" numbers or Fortran E15.8
   numbers, exponents of two or three digits):
     LA k  label       output k's display label in columns 8-12
     PA k  value       parameter k
     NS n, IN n, ND n  states, additional integral variables, dummy variables
     PT i  value       1 start time, 2 end time, 3 time step
     NO n, OP n        output times, output variables
     ST s  value       initial value of integral variable s
     END               end of a complete file */

static const char *skipBlanks(const char *p)
{
  while (*p == ' ' || *p == '\t')
    ++p;
  return p;
}

static int readInteger(const char **pos, long *value)
{
  const char *p = skipBlanks(*pos);
  char *end;
  errno = 0;
  *value = strtol(p, &end, 10);
  if (end == p || errno != 0 || (*end != '\0' && !isspace((unsigned char)*end)))
    return 0;
  *pos = end;
  return 1;
}

/* A real number: C text (1.000000e-05, 1.000000e+100) or Fortran text (0.10000000E+01,
   0.10000000D+01, and 0.10000000+100, where the exponent letter gave way to a third digit). */
static int readReal(const char **pos, double *value)
{
  const char *p = skipBlanks(*pos);
  char text[64];
  size_t n = 0;
  int hasExponent = 0;
  while (*p != '\0' && !isspace((unsigned char)*p)) {
    if (n + 2 >= sizeof text)
      return 0;
    char c = *p++;
    if (c == 'd' || c == 'D' || c == 'e' || c == 'E') {
      c = 'e';
      hasExponent = 1;
    } else if ((c == '+' || c == '-') && n > 0 && !hasExponent
               && (isdigit((unsigned char)text[n - 1]) || text[n - 1] == '.')) {
      text[n++] = 'e';
      hasExponent = 1;
    }
    text[n++] = c;
  }
  text[n] = '\0';
  if (n == 0 || !(isdigit((unsigned char)text[0]) || strchr("+-.", text[0])))
    return 0;
  char *end;
  *value = strtod(text, &end);
  if (*end != '\0' || !isfinite(*value))
    return 0;
  *pos = p;
  return 1;
}

static int readRecord(char *line, int lineNo)
{
  const char *p = line + 2;
  long k, n;
  double v;
  if (strncmp(line, "LA", 2) == 0) {
    if (!readInteger(&p, &k))
      return fail("temp.PAR line %d: unreadable LA record", lineNo);
    if (k < 1 || k > MAX_OUTPUTS)
      return fail("temp.PAR line %d: output number %ld outside 1 .. %d", lineNo, k, MAX_OUTPUTS);
    if (!firstRecord(&setup.labelLine[k - 1], lineNo, "LA"))
      return 0;
    size_t length = strlen(line);
    size_t first = length > 7 ? 7 : length;
    size_t last = length > 7 + LABEL_WIDTH ? 7 + LABEL_WIDTH : length;
    while (first < last && line[first] == ' ')
      ++first;
    while (last > first && line[last - 1] == ' ')
      --last;
    memcpy(setup.label[k - 1], line + first, last - first);
    setup.label[k - 1][last - first] = '\0';
  } else if (strncmp(line, "PA", 2) == 0) {
    if (!readInteger(&p, &k) || !readReal(&p, &v))
      return fail("temp.PAR line %d: unreadable PA record", lineNo);
    if (k < 1 || k > MAX_PARAMETER)
      return fail("temp.PAR line %d: parameter number %ld outside 1 .. %d", lineNo, k,
                  MAX_PARAMETER);
    if (!firstRecord(&setup.parameterLine[k], lineNo, "PA"))
      return 0;
    PA[k] = v;
  } else if (strncmp(line, "ST", 2) == 0) {
    if (!readInteger(&p, &k) || !readReal(&p, &v))
      return fail("temp.PAR line %d: unreadable ST record", lineNo);
    if (k < 1 || k > MAX_INTEGRALS)
      return fail("temp.PAR line %d: integral variable number %ld outside 1 .. %d", lineNo, k,
                  MAX_INTEGRALS);
    if (!firstRecord(&setup.initialLine[k - 1], lineNo, "ST"))
      return 0;
    setup.initial[k - 1] = v;
  } else if (strncmp(line, "PT", 2) == 0) {
    if (!readInteger(&p, &k) || k < 1 || k > 3 || !readReal(&p, &v))
      return fail("temp.PAR line %d: unreadable PT record", lineNo);
    double *time[] = {&setup.start, &setup.end, &setup.step};
    *time[k - 1] = v;
    if (!firstRecord(&setup.seen[2 + k], lineNo, "PT"))
      return 0;
  } else {
    static const struct {
      const char *code;
      int seen;
      long limit;
      const char *what;
      long *count;
    } counts[] = {
      {"NS", 0, MAX_INTEGRALS, "number of state variables", &setup.nState},
      {"IN", 1, MAX_INTEGRALS, "number of additional integral variables", &setup.nAdditional},
      {"ND", 2, 2 * MAX_DUMMY_PAIRS, "number of dummy variables", &setup.nDummy},
      {"NO", 6, 2000000000L, "number of output times", &setup.nOutputTimes},
      {"OP", 7, MAX_OUTPUTS, "number of output variables", &setup.nOutput},
    };
    for (size_t i = 0; i < sizeof counts / sizeof counts[0]; ++i) {
      if (strncmp(line, counts[i].code, 2) != 0)
        continue;
      if (!readInteger(&p, &n))
        return fail("temp.PAR line %d: unreadable %s record", lineNo, counts[i].code);
      if (counts[i].count == &setup.nOutputTimes && n < 1)
        return fail("temp.PAR line %d: the number of output times must be at least 1",
                    lineNo);
      if (n < 0 || n > counts[i].limit)
        return fail("temp.PAR line %d: %s %ld outside 0 .. %ld", lineNo, counts[i].what, n,
                    counts[i].limit);
      *counts[i].count = n;
      return firstRecord(&setup.seen[counts[i].seen], lineNo, counts[i].code);
    }
    return fail("temp.PAR line %d: unknown record \"%.20s\"", lineNo, line);
  }
  return 1;
}

static int readParameterFile(const char *name)
{
  FILE *in = fopen(name, "r");
  if (!in)
    return fail("cannot open %s: %s", name, strerror(errno));
  char line[MAX_RECORD + 2];
  int lineNo = 0, complete = 0, c = 0;
  while (!complete && c != EOF) {
    size_t length = 0;
    while ((c = getc(in)) != EOF && c != '\n') {
      if (c == '\0') {
        fclose(in);
        return fail("%s line %d: NUL character in column %d: not a parameter file", name,
                    lineNo + 1, (int)length + 1);
      }
      if (length == MAX_RECORD) {
        fclose(in);
        return fail("%s line %d: longer than %d characters", name, lineNo + 1, MAX_RECORD);
      }
      line[length++] = (char)c;
    }
    line[length] = '\0';
    if (c == EOF && length == 0)
      break;
    ++lineNo;
    if (length > 0 && line[length - 1] == '\r')
      line[--length] = '\0';
    if (strncmp(line, "END", 3) == 0)
      complete = 1;
    else if (*skipBlanks(line) != '\0' && !readRecord(line, lineNo)) {
      fclose(in);
      return 0;
    }
  }
  int readError = ferror(in);
  fclose(in);
  if (readError)
    return fail("cannot read %s", name);
  if (!complete)
    return fail("%s has no END record: the translation did not finish", name);

  static const char *const record[] = {"NS", "IN", "ND", "PT 1", "PT 2", "PT 3", "NO", "OP"};
  for (int i = 0; i < 8; ++i)
    if (!setup.seen[i])
      return fail("%s has no %s record", name, record[i]);
  if (setup.nState + setup.nAdditional > MAX_INTEGRALS)
    return fail("%s: %ld integral variables (NS + IN) exceed the limit of %d", name,
                setup.nState + setup.nAdditional, MAX_INTEGRALS);
  nIntegral = (int)(setup.nState + setup.nAdditional);
  for (int s = nIntegral; s < MAX_INTEGRALS; ++s)
    if (setup.initialLine[s])
      return fail("%s: initial value for integral variable %d, but the model has %d", name,
                  s + 1, nIntegral);
  if (setup.nDummy % 2 != 0)
    return fail("%s: odd number of dummy variables (%ld); they come in DE/DF pairs", name,
                setup.nDummy);
  if (setup.end < setup.start)
    return fail("%s: end time %.10e is before start time %.10e", name, setup.end,
                setup.start);
  if (!(setup.step > 0))
    return fail("%s: time step %.10e is not positive", name, setup.step);
  /* The translator numbers the parameters from 1 without a gap. */
  int last = MAX_PARAMETER;
  while (last > 0 && !setup.parameterLine[last])
    --last;
  for (int k = 1; k < last; ++k)
    if (!setup.parameterLine[k])
      return fail("%s has no PA %d record (parameters up to %d are given)", name, k, last);
  return 1;
}

/* ---- "temp.csv": header T and the output labels, then one row per output time. ----
   Every row is flushed as it is written (line buffering); a failed write or flush (a full disk)
   ends the run with the system's reason, so a cut results file never passes for a whole one. */

static FILE *results;

static int writeFailed(void)
{
  return fail("cannot write temp.csv: %s", strerror(errno));
}

static void writeField(const char *text)
{
  if (strpbrk(text, ",\"") == NULL) {
    fputs(text, results);
    return;
  }
  fputc('"', results);
  for (const char *c = text; *c; ++c) {
    if (*c == '"')
      fputc('"', results);
    fputc(*c, results);
  }
  fputc('"', results);
}

static int openResults(const char *name)
{
  results = fopen(name, "w");
  if (!results)
    return fail("cannot create %s: %s", name, strerror(errno));
  /* Each row reaches the file as it is written, so that the results can be followed while the
     program runs. A sweep's variants, which no one follows, set KIRN_RESULTS_BUFFERED and keep
     the C library's block buffer; a write error then shows at a later row or at the close, and
     fails the run all the same. */
  const char *buffered = getenv("KIRN_RESULTS_BUFFERED");
  if (!buffered || !*buffered)
    setvbuf(results, NULL, _IOLBF, 0);
  fputc('T', results);
  for (int k = 0; k < setup.nOutput; ++k) {
    fputc(',', results);
    writeField(setup.label[k]);
  }
  if (fputc('\n', results) == EOF || ferror(results))
    return writeFailed();
  return 1;
}

static int writeRow(double t)
{
  fprintf(results, "%.10e", t);
  for (int k = 0; k < setup.nOutput; ++k)
    fprintf(results, ",%.10e", OP[k]);
  if (fputc('\n', results) == EOF || ferror(results))
    return writeFailed();
  return 1;
}

/* Closes "temp.csv"; the close writes what is still buffered and can fail as a write does. */
static int closeResults(void)
{
  FILE *file = results;
  results = NULL;
  if (file && fclose(file) != 0)
    return writeFailed();
  return 1;
}

/* ---- Dummy pairs: find v with FU(I, T, X) = v[I-1] for I = 1 .. ND. ---- */

enum { MAX_DUMMIES = 2 * MAX_DUMMY_PAIRS };
enum { DUMMY_CONVERGED, DUMMY_SINGULAR, DUMMY_FAILED };

static double dummyFu[MAX_DUMMIES];               /* FU(I) at the last evaluation */
static double jacobian[MAX_DUMMIES][MAX_DUMMIES]; /* of the residuals FU(I) - v[I-1] */
static double factors[MAX_DUMMIES][MAX_DUMMIES];  /* its LU factors, rows swapped by pivot */
static int pivot[MAX_DUMMIES];
static double columnNorm[MAX_DUMMIES];            /* scales of the variables */
static int haveJacobian;

/* Whether FU(i + 1) of the last evaluation is close enough to v[i]. */
static int tolerable(int i)
{
  return fabs(dummyFu[i] - dummyValue[i])
         <= DUMMY_RTOL * (fabs(dummyValue[i]) + fabs(dummyFu[i])) + DUMMY_ATOL;
}

/* Residuals r[I-1] = FU(I) - v[I-1] at the current T and X; returns the sum of their squares
   (INFINITY when it is not finite) and tells whether every one is within its tolerance. */
static double dummyResidual(double r[], int *converged)
{
  double sum = 0;
  *converged = 1;
  for (int i = 0; i < setup.nDummy; ++i) {
    dummyFu[i] = FU(i + 1, T, X);
    r[i] = dummyFu[i] - dummyValue[i];
    sum += r[i] * r[i];
    if (!tolerable(i))
      *converged = 0;
  }
  return isfinite(sum) ? sum : INFINITY;
}

/* Finite-difference Jacobian of the residuals at the current values, its column norms and
   its LU factors; false when it is singular or not finite. */
static int buildJacobian(const double r[])
{
  int n = (int)setup.nDummy;
  double shifted[MAX_DUMMIES];
  for (int j = 0; j < n; ++j) {
    double keep = dummyValue[j];
    double delta = 1.4901161193847656e-8 * (fabs(keep) > 1 ? fabs(keep) : 1);
    dummyValue[j] = keep + delta;
    int ignored;
    dummyResidual(shifted, &ignored);
    dummyValue[j] = keep;
    double norm = 0;
    for (int i = 0; i < n; ++i) {
      jacobian[i][j] = (shifted[i] - r[i]) / delta;
      factors[i][j] = jacobian[i][j];
      norm += jacobian[i][j] * jacobian[i][j];
    }
    if (!isfinite(norm))
      return 0;
    columnNorm[j] = norm > 0 ? sqrt(norm) : 1;
  }
  for (int c = 0; c < n; ++c) {
    int best = c;
    for (int i = c + 1; i < n; ++i)
      if (fabs(factors[i][c]) > fabs(factors[best][c]))
        best = i;
    pivot[c] = best;
    if (!(fabs(factors[best][c]) > 0))
      return 0;
    if (best != c)
      for (int j = 0; j < n; ++j) {
        double swap = factors[c][j];
        factors[c][j] = factors[best][j];
        factors[best][j] = swap;
      }
    for (int i = c + 1; i < n; ++i) {
      factors[i][c] = factors[i][c] / factors[c][c];
      double f = factors[i][c];
      for (int j = c + 1; j < n; ++j)
        factors[i][j] = factors[i][j] - f * factors[c][j];
    }
  }
  return 1;
}

static void solveJacobian(double b[])
{
  int n = (int)setup.nDummy;
  for (int c = 0; c < n; ++c) {
    double swap = b[c];
    b[c] = b[pivot[c]];
    b[pivot[c]] = swap;
    for (int i = c + 1; i < n; ++i)
      b[i] = b[i] - factors[i][c] * b[c];
  }
  for (int i = n - 1; i >= 0; --i) {
    for (int j = i + 1; j < n; ++j)
      b[i] = b[i] - factors[i][j] * b[j];
    b[i] = b[i] / factors[i][i];
  }
}

/* Length of x in the variables scaled by the column norms. */
static double scaledNorm(const double x[])
{
  double sum = 0;
  for (int i = 0; i < setup.nDummy; ++i)
    sum += (columnNorm[i] * x[i]) * (columnNorm[i] * x[i]);
  return sqrt(sum);
}

/* The dogleg step for the residuals r within the scaled distance `radius`: the Newton step
   when it fits; otherwise the point at that distance on the path that runs from the current
   values to the minimum of |r + J s| along the steepest descent and on to the Newton step.
   Returns whether the step is the whole Newton step. */
static int doglegStep(const double r[], double radius, double step[])
{
  int n = (int)setup.nDummy;
  for (int i = 0; i < n; ++i)
    step[i] = -r[i];
  solveJacobian(step);
  double newtonNorm = scaledNorm(step);
  if (newtonNorm <= radius)
    return 1;
  /* g: gradient of |r|^2 / 2 in the scaled variables; curvature: |J D^-1 g|^2. */
  double g[MAX_DUMMIES], gg = 0, curvature = 0;
  for (int j = 0; j < n; ++j) {
    double sum = 0;
    for (int i = 0; i < n; ++i)
      sum = sum + jacobian[i][j] * r[i];
    g[j] = sum / columnNorm[j];
    gg = gg + g[j] * g[j];
  }
  for (int i = 0; i < n; ++i) {
    double sum = 0;
    for (int j = 0; j < n; ++j)
      sum = sum + jacobian[i][j] * (g[j] / columnNorm[j]);
    curvature = curvature + sum * sum;
  }
  if (!(gg > 0 && curvature > 0)) {
    for (int j = 0; j < n; ++j)
      step[j] = step[j] * (radius / newtonNorm);
    return 0;
  }
  double gNorm = sqrt(gg), alpha = gg / curvature;
  if (alpha * gNorm >= radius) {
    for (int j = 0; j < n; ++j)
      step[j] = -(radius / gNorm) * (g[j] / columnNorm[j]);
    return 0;
  }
  /* From the descent minimum a = -alpha g towards the Newton point, b the scaled way there. */
  double ab = 0, bb = 0;
  for (int j = 0; j < n; ++j) {
    double b = columnNorm[j] * step[j] + alpha * g[j];
    ab = ab - alpha * g[j] * b;
    bb = bb + b * b;
  }
  double room = radius * radius - (alpha * gNorm) * (alpha * gNorm);
  double root = sqrt(ab * ab + bb * room);
  double tau = ab <= 0 ? (root - ab) / bb : room / (ab + root);
  for (int j = 0; j < n; ++j) {
    double descent = -alpha * (g[j] / columnNorm[j]);
    step[j] = descent + tau * (step[j] - descent);
  }
  return 0;
}

/* Powell's hybrid method from the current values. The Jacobian of an earlier call is used
   again until a step with it fails or makes too little progress; a step with a Jacobian taken
   at the current values that fails shrinks the trust region instead. A singular Jacobian ends
   the search: as a singular loop at the starting values, as no convergence after a step. */
static int hybridSolve(void)
{
  int n = (int)setup.nDummy;
  double r[MAX_DUMMIES], trial[MAX_DUMMIES], step[MAX_DUMMIES], keep[MAX_DUMMIES];
  int converged, fresh = 0, moved = 0;
  double sum = dummyResidual(r, &converged), radius = -1;
  for (int iteration = 0; iteration < DUMMY_MAX_ITERATIONS && !converged; ++iteration) {
    if (!haveJacobian) {
      if (!buildJacobian(r))
        return moved ? DUMMY_FAILED : DUMMY_SINGULAR;
      haveJacobian = fresh = 1;
    }
    if (radius < 0) {
      radius = 100 * scaledNorm(dummyValue);
      if (!(radius > 0))
        radius = 100;
    }
    int whole = doglegStep(r, radius, step);
    double stepNorm = scaledNorm(step), linear = 0;
    int small = 1;
    for (int i = 0; i < n; ++i) {
      double predicted = r[i];
      for (int j = 0; j < n; ++j)
        predicted = predicted + jacobian[i][j] * step[j];
      linear = linear + predicted * predicted;
      keep[i] = dummyValue[i];
      dummyValue[i] = keep[i] + step[i];
      if (!(fabs(step[i]) <= 1e-13 * fabs(dummyValue[i])))
        small = 0;
    }
    double next = dummyResidual(trial, &converged);
    if (converged || (fresh && whole && small && next < INFINITY))
      return DUMMY_CONVERGED;
    double ratio = next < INFINITY && sum - linear > 0 ? (sum - next) / (sum - linear) : -1;
    if (fresh) {
      if (ratio < 0.1)
        radius = 0.5 * fmin(radius, stepNorm);
      else if (ratio >= 0.5)
        radius = fmax(radius, 2 * stepNorm);
    }
    if (ratio > 1e-4) {
      moved = 1;
      if (ratio < 0.1 || !(next <= 0.25 * sum))
        haveJacobian = 0;
      fresh = 0;
      sum = next;
      memcpy(r, trial, sizeof(double) * n);
    } else {
      memcpy(dummyValue, keep, sizeof(double) * n);
      if (!fresh)
        haveJacobian = 0;
      else if (radius <= 1e-14 * scaledNorm(dummyValue))
        break;
    }
  }
  return converged ? DUMMY_CONVERGED : DUMMY_FAILED;
}

/* One pair m by bracketing, the other pairs held: the flow DF(m) is searched for a change of
   sign of FU(2m) - DF(m), and for each trial flow the effort DE(m) likewise for
   FU(2m-1) - DE(m). Each search widens a bracket outward from the current value, doubling its
   width, and closes it by the Illinois rule, bisecting every fourth step. `which` is the index
   of the variable in v: 2m-2 for the effort, 2m-1 for the flow. */
static int bracketRoot(int which);

/* FU(which + 1) - v[which] with v[which] = x, the effort of the pair solved first for a trial
   flow; false when that fails or the residual is not finite. */
static int pairResidual(int which, double x, double *residual)
{
  double r[MAX_DUMMIES];
  int converged;
  dummyValue[which] = x;
  if (which % 2 == 1 && !bracketRoot(which - 1))
    return 0;
  dummyResidual(r, &converged);
  *residual = r[which];
  return isfinite(r[which]);
}

static int bracketRoot(int which)
{
  double start = dummyValue[which], a = start, fa, b = start, fb = 0;
  if (!pairResidual(which, a, &fa)) {
    dummyValue[which] = start;
    return 0;
  }
  if (tolerable(which))
    return 1;
  double width = fabs(fa) + 1e-6 * fabs(a);
  int found = 0, open[2] = {1, 1};
  for (int k = 0; k < BRACKET_WIDENINGS && !found && (open[0] || open[1]); ++k) {
    for (int side = 0; side < 2 && !found; ++side) {
      if (!open[side])
        continue;
      b = side == 0 ? a + width : a - width;
      if (!pairResidual(which, b, &fb)) {
        open[side] = 0;
        continue;
      }
      if (tolerable(which))
        return 1;
      found = (fb < 0) != (fa < 0);
    }
    width = 2 * width;
  }
  for (int k = 0; found && k < BRACKET_STEPS; ++k) {
    double x = b - fb * (b - a) / (fb - fa);
    if (k % 4 == 3 || !(x > fmin(a, b) && x < fmax(a, b)))
      x = a + 0.5 * (b - a);
    if (!(x > fmin(a, b) && x < fmax(a, b)))
      break;
    double fx;
    if (!pairResidual(which, x, &fx))
      break;
    if (tolerable(which))
      return 1;
    if ((fx < 0) != (fb < 0)) {
      a = b;
      fa = fb;
    } else {
      fa = 0.5 * fa;
    }
    b = x;
    fb = fx;
  }
  dummyValue[which] = start;
  return 0;
}

static int checkMarks(const double v[], int n);

/* Solves the loop at the current T and X, starting from the last solution: by the hybrid
   method, or else again from the last solution pair by pair, in sweeps over the pairs until
   every residual is within its tolerance; a sweep that does not lower the sum of the squared
   residuals ends them. */
static int solveDummies(void)
{
  int n = (int)setup.nDummy;
  double start[MAX_DUMMIES];
  memcpy(start, dummyValue, sizeof(double) * n);
  int status = hybridSolve();
  if (status == DUMMY_CONVERGED)
    return 1;
  haveJacobian = 0;
  memcpy(dummyValue, start, sizeof(double) * n);
  double previous = INFINITY;
  for (int sweep = 0; sweep < PAIR_SWEEPS; ++sweep) {
    int solved = 1;
    for (int which = 1; which < n && solved; which += 2)
      solved = bracketRoot(which);
    if (!solved)
      break;
    double r[MAX_DUMMIES];
    int converged;
    double sum = dummyResidual(r, &converged);
    if (converged)
      return 1;
    if (!(sum < previous))
      break;
    previous = sum;
  }
  if (!checkMarks(dummyFu, n))
    return 0;
  if (status == DUMMY_SINGULAR)
    return fail("dummy variables: singular algebraic loop at T=%.10e", T);
  return fail("dummy variables did not converge at T=%.10e", T);
}

/* ---- Does "temp.PAR" fit the program? ----
   FUNC sets DX for every integral variable the program was translated with, DOUT sets OP for
   every output: elements marked NOT_SET before a call and set by it give the program's counts.
   A result marked as coming from a missing parameter or dummy value names the record at fault. */

static int integralsChecked;
static int outputSet[MAX_OUTPUTS];

static int checkMarks(const double v[], int n)
{
  for (int i = 0; i < n; ++i) {
    if (!isnan(v[i]))
      continue;
    if (isMarked(v[i], MISSING_PARAMETER))
      return fail("temp.PAR does not fit the program: it uses a parameter that has no PA record");
    if (isMarked(v[i], MISSING_DUMMY))
      return fail("temp.PAR line %d: ND %ld dummy variables, but the program uses more",
                  setup.seen[2], setup.nDummy);
  }
  return 1;
}

static int checkIntegrals(void)
{
  int set = 0;
  for (int s = 0; s < MAX_INTEGRALS; ++s)
    if (!isMarked(DX[s], NOT_SET))
      set = s + 1;
  integralsChecked = 1;
  if (set != nIntegral)
    return fail("temp.PAR line %d: NS %ld and IN %ld give %d integral variables, but the "
                "program has %d", setup.seen[0], setup.nState, setup.nAdditional, nIntegral, set);
  return 1;
}

/* After a call of DOUT: OP elements that it did not set keep their earlier values. */
static int checkOutputs(const double earlier[])
{
  for (int k = 0; k < MAX_OUTPUTS; ++k) {
    if (isMarked(OP[k], NOT_SET)) {
      OP[k] = earlier[k];
    } else if (k >= setup.nOutput) {
      return fail("temp.PAR line %d: OP %ld output variables, but the program sets output %d",
                  setup.seen[7], setup.nOutput, k + 1);
    } else {
      outputSet[k] = 1;
    }
  }
  return checkMarks(OP, (int)setup.nOutput);
}

/* At the end of the run: every output of the file was set at least once. */
static int checkOutputCount(void)
{
  for (int k = 0; k < setup.nOutput; ++k)
    if (!outputSet[k])
      return fail("temp.PAR line %d: OP %ld output variables, but the program does not set "
                  "output %d", setup.seen[7], setup.nOutput, k + 1);
  return 1;
}

/* ---- Progress on standard error ----
   About every PROGRESS_SECONDS of wall time the run writes one line "progress T START END" to
   standard error: the simulated time, the start and the end time, each as "%.10e". The first
   comes only once that much time has passed, so a short run prints none. The clock is read at
   every progressEvery-th evaluation, a number kept to about one read per 5 to 20 ms, so that a
   model that evaluates fast does not pay for the clock. KIRN_PROGRESS=0 in the environment
   turns the lines off (kirn's sweep sets it for its variants, which no one follows). */
#define PROGRESS_SECONDS 0.1

static double progressNext; /* wall time of the next line */
static double progressRead; /* wall time of the last read of the clock */
static double progressShown; /* the time of the last line: the lines never go back in time */
static long progressEvery, progressCount;
static int progressOn;

static double wallSeconds(void)
{
#ifdef CLOCK_MONOTONIC
  struct timespec now;
  if (clock_gettime(CLOCK_MONOTONIC, &now) == 0)
    return (double)now.tv_sec + 1e-9 * (double)now.tv_nsec;
#endif
  return (double)clock() / CLOCKS_PER_SEC;
}

static void startProgress(void)
{
  const char *wanted = getenv("KIRN_PROGRESS");
  progressOn = !wanted || strcmp(wanted, "0") != 0;
  progressRead = wallSeconds();
  progressNext = progressRead + PROGRESS_SECONDS;
  progressEvery = 1;
  progressCount = 0;
  progressShown = -HUGE_VAL;
}

static void progress(double t)
{
  if (!progressOn || ++progressCount < progressEvery)
    return;
  progressCount = 0;
  double now = wallSeconds();
  double since = now - progressRead;
  progressRead = now;
  if (since < 0.005 && progressEvery < 1024)
    progressEvery *= 2;
  else if (since > 0.05)
    progressEvery = 1;
  else if (since > 0.02 && progressEvery > 1)
    progressEvery /= 2;
  if (now < progressNext)
    return;
  if (t < progressShown)
    t = progressShown; /* a step tried beyond and then shortened */
  progressShown = t;
  char line[120];
  snprintf(line, sizeof line, "progress %.10e %.10e %.10e\n", t, setup.start, setup.end);
  fputs(line, stderr);
  progressNext = now + PROGRESS_SECONDS;
}

/* ---- Driving the generated code ---- */

/* Derivatives at time t for the state in x (NULL: X already holds it); the result is in DX. */
static int evaluate(double t, const double x[])
{
  if (x)
    memcpy(X, x, sizeof(double) * nIntegral);
  T = t;
  if (setup.nDummy > 0 && !solveDummies())
    return 0;
  if (!integralsChecked)
    for (int s = 0; s < MAX_INTEGRALS; ++s)
      DX[s] = marked(NOT_SET);
  FUNC(T, X, nIntegral);
  if (!integralsChecked && !checkIntegrals())
    return 0;
  progress(t);
  return checkMarks(DX, nIntegral);
}

/* The outputs at time t for the state in x, in OP. */
static int outputsAt(double t, const double x[])
{
  memcpy(X, x, sizeof(double) * nIntegral);
  T = t;
  if (setup.nDummy > 0 && !solveDummies())
    return 0;
  double earlier[MAX_OUTPUTS];
  memcpy(earlier, OP, sizeof earlier);
  for (int k = 0; k < MAX_OUTPUTS; ++k)
    OP[k] = marked(NOT_SET);
  DOUT();
  return checkOutputs(earlier);
}

static int output(double t, const double x[])
{
  return outputsAt(t, x) && writeRow(t);
}

static int checkFinite(const double x[], double t)
{
  for (int s = 0; s < nIntegral; ++s)
    if (!isfinite(x[s]))
      return fail("state X[%d] is not finite at T=%.10e", s, t);
  return 1;
}

/* Advances x from t0 to exactly t1; defined by the method below, as is the start of the
   method's own state. */
static int advance(double x[], double t0, double t1);
static void startMethod(void);

static int run(void)
{
  /* A clean start, also for a second run in one process (the fuzz target makes many). */
  memset(&setup, 0, sizeof setup);
  memset(dummyValue, 0, sizeof dummyValue);
  memset(outputSet, 0, sizeof outputSet);
  haveJacobian = integralsChecked = 0;
  startMethod();
  startProgress();
  remove("temp.csv");
  for (int k = 1; k <= MAX_PARAMETER; ++k)
    PA[k] = marked(MISSING_PARAMETER);
  if (!readParameterFile("temp.PAR"))
    return 0;
  double x[MAX_INTEGRALS];
  for (int s = 0; s < nIntegral; ++s)
    x[s] = setup.initial[s];
  H = setup.step;
  /* The first evaluation comes before "temp.csv" is opened: a "temp.PAR" that does not fit the
     program fails there and leaves no results file. */
  if (!outputsAt(setup.start, x) || !evaluate(setup.start, x) || !openResults("temp.csv")
      || !writeRow(setup.start))
    return 0;
  double span = setup.end - setup.start;
  double t = setup.start;
  for (long k = 1; k <= setup.nOutputTimes; ++k) {
    double next = k == setup.nOutputTimes
                      ? setup.end
                      : setup.start + (double)k * span / (double)setup.nOutputTimes;
    if (next > t && !advance(x, t, next))
      return 0;
    t = next;
    if (!output(t, x))
      return 0;
  }
  return checkOutputCount();
}

int main(void)
{
  int ok = run();
  if (ok)
    ok = closeResults();
  else if (results) {
    fclose(results); /* the run's own message stands */
    results = NULL;
  }
  if (!ok) {
    fprintf(stderr, "%s\n", message);
    return 1;
  }
  return 0;
}

/* ==== End of the common part. */

#if !defined(SUNDIALS_DOUBLE_PRECISION)
#error "rungestiff.c needs SUNDIALS built for double precision"
#endif

/* Steps CVODE may take in one call before it returns to check the step size (it is called
   again as long as the step is above rounding level). */
#define STEPS_PER_CALL 100000

static SUNContext context;
static void *solver;            /* CVODE's memory; made at the first advance */
static N_Vector state;
static SUNMatrix jacobianMatrix;
static SUNLinearSolver linearSolver;
static int notFinite;           /* the last right-hand side held a value that is not finite */
static double peak[MAX_INTEGRALS]; /* largest |X[s]| at the start of a step so far */
static char solverMessage[256]; /* CVODE's last complaint */

/* The right-hand side for CVODE: the derivatives in DX at time t for the state y, the dummy
   pairs solved first. A dummy loop that fails ends the integration (its message is set); a
   derivative that is not finite makes CVODE try a shorter step. */
static int rightHandSide(sunrealtype t, N_Vector y, N_Vector derivative, void *data)
{
  (void)data;
  if (!evaluate(t, N_VGetArrayPointer(y)))
    return -1;
  double *d = N_VGetArrayPointer(derivative);
  notFinite = 0;
  for (int s = 0; s < nIntegral; ++s) {
    d[s] = DX[s];
    if (!isfinite(d[s]))
      notFinite = 1;
  }
  return notFinite;
}

/* CVODE reports through this instead of printing; the text goes into a failure message. */
static void keepSolverMessage(int code, const char *module, const char *function, char *text,
                              void *data)
{
  (void)code;
  (void)module;
  (void)function;
  (void)data;
  snprintf(solverMessage, sizeof solverMessage, "%s", text);
}

/* CVODE's error weights, taken at the start of every step: 1 / (RTOL / BDF_MARGIN * peak[s] +
   ATOL_FLOOR), with peak[s] the largest |X[s]| so far, this step's start included. */
static int errorWeights(N_Vector y, N_Vector weight, void *data)
{
  (void)data;
  const double *x = N_VGetArrayPointer(y);
  double *w = N_VGetArrayPointer(weight);
  for (int s = 0; s < nIntegral; ++s) {
    if (fabs(x[s]) > peak[s])
      peak[s] = fabs(x[s]);
    w[s] = 1 / (RTOL / BDF_MARGIN * peak[s] + ATOL_FLOOR);
  }
  return 0;
}

static void releaseSolver(void)
{
  if (solver)
    CVodeFree(&solver);
  if (linearSolver)
    SUNLinSolFree(linearSolver);
  if (jacobianMatrix)
    SUNMatDestroy(jacobianMatrix);
  if (state)
    N_VDestroy(state);
  if (context)
    SUNContext_Free(&context);
  solver = NULL;
  linearSolver = NULL;
  jacobianMatrix = NULL;
  state = NULL;
  context = NULL;
}

/* Every run starts without a solver and without the peaks of an earlier run. */
static void startMethod(void)
{
  releaseSolver();
  memset(peak, 0, sizeof peak);
}

/* CVODE set up at time t0 with the state x: BDF, Newton iteration with the dense direct solver
   and a difference-quotient Jacobian, the error weights above, and the detection of the order at
   which the formulas turn unstable on lightly damped oscillations. */
static int startSolver(const double x[], double t0)
{
  int n = nIntegral;
  static int releasedAtExit;
  if (SUNContext_Create(NULL, &context) != 0)
    return fail("CVODE cannot be started");
  if (!releasedAtExit)
    atexit(releaseSolver);
  releasedAtExit = 1;
  state = N_VNew_Serial(n, context);
  jacobianMatrix = state ? SUNDenseMatrix(n, n, context) : NULL;
  linearSolver = jacobianMatrix ? SUNLinSol_Dense(state, jacobianMatrix, context) : NULL;
  solver = linearSolver ? CVodeCreate(CV_BDF, context) : NULL;
  if (!solver)
    return fail("out of memory for CVODE with %d integral variables", n);
  memcpy(N_VGetArrayPointer(state), x, sizeof(double) * n);
  if (CVodeSetErrHandlerFn(solver, keepSolverMessage, NULL) != CV_SUCCESS
      || CVodeInit(solver, rightHandSide, t0, state) != CV_SUCCESS
      || CVodeWFtolerances(solver, errorWeights) != CV_SUCCESS
      || CVodeSetLinearSolver(solver, linearSolver, jacobianMatrix) != CV_SUCCESS
      || CVodeSetMaxNumSteps(solver, STEPS_PER_CALL) != CV_SUCCESS
      || CVodeSetStabLimDet(solver, SUNTRUE) != CV_SUCCESS)
    return fail("CVODE cannot be set up: %s", solverMessage);
  return 1;
}

static int advance(double x[], double t0, double t1)
{
  int n = nIntegral;
  if (n == 0)
    return 1;
  if (!solver && !startSolver(x, t0))
    return 0;
  if (CVodeSetStopTime(solver, t1) != CV_SUCCESS)
    return fail("CVODE cannot stop at T=%.10e: %s", t1, solverMessage);
  for (;;) {
    sunrealtype reached = t0, now = t0, step = 0;
    int flag = CVode(solver, t1, state, &reached, CV_NORMAL);
    if (flag >= 0) {
      memcpy(x, N_VGetArrayPointer(state), sizeof(double) * n);
      CVodeGetLastStep(solver, &step);
      H = step;
      return checkFinite(x, t1);
    }
    if (flag == CV_RHSFUNC_FAIL)
      return 0; /* the dummy loop's message */
    CVodeGetCurrentTime(solver, &now);
    CVodeGetCurrentStep(solver, &step);
    int tiny = fabs(step) <= 16 * DBL_EPSILON * fmax(fabs(now), fabs(t1));
    if (notFinite)
      return fail("state is not finite at T=%.10e", now);
    if (flag == CV_TOO_MUCH_WORK && !tiny)
      continue;
    if (tiny || flag == CV_TOO_MUCH_WORK || flag == CV_TOO_CLOSE)
      return fail("step size too small at T=%.10e", now);
    return fail("CVODE failed at T=%.10e: %s", now, solverMessage);
  }
}
