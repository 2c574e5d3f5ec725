/* rungeauto.c: main program of a simulation program; embedded Runge-Kutta pair of
   Dormand and Prince, order 5 with an error estimate of order 4, and automatic step control.

   Build and run in the working folder beside "temp.c" and "temp.PAR":
       gcc -o temp temp.c rungeauto.c -lm && ./temp
   The program reads "temp.PAR", integrates from the start time to the end time, taking the time
   step of the file as the first step tried, and writes "temp.csv" at the output times, on which
   the steps land exactly. On bad input or a failed run it writes a message to standard error and
   ends with exit status 1. */

#include <ctype.h>
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Error tolerances of a step: the estimated local error of each integral variable must stay
   within RTOL * |X| + ATOL (weighted root mean square over the variables). */
#define RTOL 1e-6
#define ATOL 1e-9

/* ==== Common part: kept identical in runge.c and rungeauto.c (the runtime tests compare them). */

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

/* The algebraic loop of the dummy pairs: Newton's method stops when every residual
   FU(I) - v(I) is within DUMMY_RTOL * (|v(I)| + |FU(I)|) + DUMMY_ATOL, or when a full step
   with a fresh Jacobian changes no value by more than 1e-13 relative. A step with a fresh
   Jacobian is halved, at most DUMMY_MAX_HALVINGS times, until the largest residual falls. */
#define DUMMY_RTOL 1e-10
#define DUMMY_ATOL 1e-14
#define DUMMY_MAX_ITERATIONS 50
#define DUMMY_MAX_HALVINGS 30

typedef struct {
  long nState, nAdditional, nDummy, nOutput, nOutputTimes;
  double start, end, step;
  int seen[8]; /* NS, IN, ND, PT 1, PT 2, PT 3, NO, OP */
  char label[MAX_OUTPUTS][LABEL_WIDTH + 1];
  double initial[MAX_INTEGRALS];
  int hasInitial[MAX_INTEGRALS];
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
  return m >= 1 && 2 * m <= setup.nDummy ? dummyValue[2 * m - 2] : NAN;
}

double DF(int m)
{
  return m >= 1 && 2 * m <= setup.nDummy ? dummyValue[2 * m - 1] : NAN;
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
    PA[k] = v;
  } else if (strncmp(line, "ST", 2) == 0) {
    if (!readInteger(&p, &k) || !readReal(&p, &v))
      return fail("temp.PAR line %d: unreadable ST record", lineNo);
    if (k < 1 || k > MAX_INTEGRALS)
      return fail("temp.PAR line %d: integral variable number %ld outside 1 .. %d", lineNo, k,
                  MAX_INTEGRALS);
    setup.initial[k - 1] = v;
    setup.hasInitial[k - 1] = 1;
  } else if (strncmp(line, "PT", 2) == 0) {
    if (!readInteger(&p, &k) || k < 1 || k > 3 || !readReal(&p, &v))
      return fail("temp.PAR line %d: unreadable PT record", lineNo);
    double *time[] = {&setup.start, &setup.end, &setup.step};
    *time[k - 1] = v;
    setup.seen[2 + k] = 1;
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
      setup.seen[counts[i].seen] = 1;
      return 1;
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
  int lineNo = 0, complete = 0;
  while (!complete && fgets(line, sizeof line, in)) {
    ++lineNo;
    size_t length = strlen(line);
    if (length > 0 && line[length - 1] == '\n')
      line[--length] = '\0';
    else if (!feof(in)) {
      fclose(in);
      return fail("%s line %d: longer than %d characters", name, lineNo, MAX_RECORD);
    }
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
    if (setup.hasInitial[s])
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
  return 1;
}

/* ---- "temp.csv": header T and the output labels, then one row per output time. ---- */

static FILE *results;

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
  setvbuf(results, NULL, _IOLBF, 0);
  fputc('T', results);
  for (int k = 0; k < setup.nOutput; ++k) {
    fputc(',', results);
    writeField(setup.label[k]);
  }
  fputc('\n', results);
  return 1;
}

static void writeRow(double t)
{
  fprintf(results, "%.10e", t);
  for (int k = 0; k < setup.nOutput; ++k)
    fprintf(results, ",%.10e", OP[k]);
  fputc('\n', results);
}

/* ---- Dummy pairs: find v with FU(I, T, X) = v[I-1] for I = 1 .. ND. ---- */

static double jacobian[2 * MAX_DUMMY_PAIRS][2 * MAX_DUMMY_PAIRS];
static int pivot[2 * MAX_DUMMY_PAIRS];
static int haveJacobian;

/* Residuals r[I-1] = FU(I) - v[I-1] at the current T and X; returns their largest size
   (INFINITY when one is not finite) and tells whether every one is within its tolerance. */
static double dummyResidual(double r[], int *converged)
{
  double size = 0;
  *converged = 1;
  for (int i = 0; i < setup.nDummy; ++i) {
    double fu = FU(i + 1, T, X);
    r[i] = fu - dummyValue[i];
    if (!isfinite(r[i]))
      size = INFINITY;
    else if (fabs(r[i]) > size)
      size = fabs(r[i]);
    if (!(fabs(r[i]) <= DUMMY_RTOL * (fabs(dummyValue[i]) + fabs(fu)) + DUMMY_ATOL))
      *converged = 0;
  }
  return size;
}

/* Finite-difference Jacobian of the residual at the current values, LU-factored in place. */
static int buildJacobian(const double r[])
{
  int n = (int)setup.nDummy;
  double shifted[2 * MAX_DUMMY_PAIRS];
  for (int j = 0; j < n; ++j) {
    double keep = dummyValue[j];
    double delta = 1.4901161193847656e-8 * (fabs(keep) > 1 ? fabs(keep) : 1);
    dummyValue[j] = keep + delta;
    int ignored;
    dummyResidual(shifted, &ignored);
    dummyValue[j] = keep;
    for (int i = 0; i < n; ++i)
      jacobian[i][j] = (shifted[i] - r[i]) / delta;
  }
  for (int c = 0; c < n; ++c) {
    int best = c;
    for (int i = c + 1; i < n; ++i)
      if (fabs(jacobian[i][c]) > fabs(jacobian[best][c]))
        best = i;
    pivot[c] = best;
    if (!(fabs(jacobian[best][c]) > 0) || !isfinite(jacobian[best][c]))
      return 0;
    if (best != c)
      for (int j = 0; j < n; ++j) {
        double swap = jacobian[c][j];
        jacobian[c][j] = jacobian[best][j];
        jacobian[best][j] = swap;
      }
    for (int i = c + 1; i < n; ++i) {
      double f = jacobian[i][c] /= jacobian[c][c];
      for (int j = c + 1; j < n; ++j)
        jacobian[i][j] -= f * jacobian[c][j];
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
      b[i] -= jacobian[i][c] * b[c];
  }
  for (int i = n - 1; i >= 0; --i) {
    for (int j = i + 1; j < n; ++j)
      b[i] -= jacobian[i][j] * b[j];
    b[i] /= jacobian[i][i];
  }
}

/* Solves the loop at the current T and X, starting from the last solution; the Jacobian of
   an earlier call is used again while it makes the residual fall fast enough. */
static int solveDummies(void)
{
  double r[2 * MAX_DUMMY_PAIRS];
  int converged, fresh = 0;
  double size = dummyResidual(r, &converged);
  for (int iteration = 0; iteration < DUMMY_MAX_ITERATIONS && !converged; ++iteration) {
    if (!haveJacobian) {
      if (!buildJacobian(r))
        return fail("dummy variables: singular algebraic loop at T=%.10e", T);
      haveJacobian = fresh = 1;
    }
    double step[2 * MAX_DUMMY_PAIRS], keep[2 * MAX_DUMMY_PAIRS];
    for (int i = 0; i < setup.nDummy; ++i) {
      step[i] = r[i];
      keep[i] = dummyValue[i];
    }
    solveJacobian(step);
    /* A step with a fresh Jacobian that does not lower the residual is halved. */
    double next, fraction = 1;
    int small;
    for (int halving = 0;; ++halving) {
      small = 1;
      for (int i = 0; i < setup.nDummy; ++i) {
        dummyValue[i] = keep[i] - fraction * step[i];
        if (!(fabs(step[i]) <= 1e-13 * fabs(dummyValue[i])))
          small = 0;
      }
      next = dummyResidual(r, &converged);
      if (!fresh || next < size || halving == DUMMY_MAX_HALVINGS)
        break;
      fraction /= 2;
    }
    if (fresh && fraction == 1 && small && next < INFINITY)
      return 1;
    int improved = next < INFINITY && next <= 0.5 * size;
    if (!improved && !fresh) {
      for (int i = 0; i < setup.nDummy; ++i)
        dummyValue[i] = keep[i];
      next = dummyResidual(r, &converged);
      haveJacobian = 0;
    } else {
      fresh = 0;
    }
    size = next;
  }
  if (converged)
    return 1;
  haveJacobian = 0;
  return fail("dummy variables did not converge at T=%.10e", T);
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
  FUNC(T, X, nIntegral);
  return 1;
}

static int output(double t, const double x[])
{
  memcpy(X, x, sizeof(double) * nIntegral);
  T = t;
  if (setup.nDummy > 0 && !solveDummies())
    return 0;
  DOUT();
  writeRow(t);
  return 1;
}

static int checkFinite(const double x[], double t)
{
  for (int s = 0; s < nIntegral; ++s)
    if (!isfinite(x[s]))
      return fail("state X[%d] is not finite at T=%.10e", s, t);
  return 1;
}

/* Advances x from t0 to exactly t1; defined by the method below. */
static int advance(double x[], double t0, double t1);

static int run(void)
{
  remove("temp.csv");
  if (!readParameterFile("temp.PAR"))
    return 0;
  double x[MAX_INTEGRALS];
  for (int s = 0; s < nIntegral; ++s)
    x[s] = setup.initial[s];
  H = setup.step;
  if (!openResults("temp.csv") || !output(setup.start, x))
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
  return 1;
}

int main(void)
{
  int ok = run();
  if (results && fclose(results) != 0 && ok)
    ok = fail("cannot write temp.csv");
  if (!ok) {
    fprintf(stderr, "%s\n", message);
    return 1;
  }
  return 0;
}

/* ==== End of the common part. */

/* Dormand-Prince 5(4): the stages, the fifth-order weights (row 7 of a) and the difference
   between the fifth- and fourth-order weights. The seventh stage is the derivative at the new
   point and serves as the first stage of the next step. */
static const double c[7] = {0, 1.0 / 5, 3.0 / 10, 4.0 / 5, 8.0 / 9, 1, 1};
static const double a[7][6] = {
  {0},
  {1.0 / 5},
  {3.0 / 40, 9.0 / 40},
  {44.0 / 45, -56.0 / 15, 32.0 / 9},
  {19372.0 / 6561, -25360.0 / 2187, 64448.0 / 6561, -212.0 / 729},
  {9017.0 / 3168, -355.0 / 33, 46732.0 / 5247, 49.0 / 176, -5103.0 / 18656},
  {35.0 / 384, 0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84},
};
static const double e[7] = {71.0 / 57600,     0,          -71.0 / 16695, 71.0 / 1920,
                            -17253.0 / 339200, 22.0 / 525, -1.0 / 40};

static double k[7][MAX_INTEGRALS];
static double proposal;  /* next step to try; the time step of "temp.PAR" at first */
static int haveFirstStage; /* k[0] holds the derivative at the current point */

static double errorNorm(const double x[], double h)
{
  int n = nIntegral;
  if (n == 0)
    return 0;
  double sum = 0;
  for (int s = 0; s < n; ++s) {
    double estimate = 0;
    for (int j = 0; j < 7; ++j)
      estimate += e[j] * k[j][s];
    double scale = ATOL + RTOL * fmax(fabs(x[s]), fabs(X[s]));
    double ratio = h * estimate / scale;
    sum += ratio * ratio;
  }
  return sqrt(sum / n);
}

static int advance(double x[], double t0, double t1)
{
  int n = nIntegral;
  double t = t0;
  int failedNonFinite = 0, rejected = 0;
  if (proposal == 0)
    proposal = setup.step;
  while (t < t1) {
    double remaining = t1 - t;
    double h = proposal;
    int last = 0;
    if (h >= remaining * (1 - 1e-12)) {
      h = remaining;
      last = 1;
    } else if (2 * h > remaining) {
      h = remaining / 2;
    }
    if (h <= 16 * DBL_EPSILON * fmax(fabs(t), fabs(t1))) {
      if (failedNonFinite)
        return fail("state is not finite at T=%.10e", t);
      return fail("step size too small at T=%.10e", t);
    }
    if (!haveFirstStage) {
      if (!evaluate(t, x))
        return 0;
      memcpy(k[0], DX, sizeof(double) * n);
      haveFirstStage = 1;
    }
    H = h;
    for (int i = 1; i < 7; ++i) {
      for (int s = 0; s < n; ++s) {
        double sum = 0;
        for (int j = 0; j < i; ++j)
          sum += a[i][j] * k[j][s];
        X[s] = x[s] + h * sum;
      }
      if (!evaluate(last && i == 6 ? t1 : t + c[i] * h, NULL))
        return 0;
      memcpy(k[i], DX, sizeof(double) * n);
    }
    double error = errorNorm(x, h);
    if (error <= 1) {
      double factor = error == 0 ? 5 : fmin(5, fmax(0.2, 0.9 * pow(error, -0.2)));
      if (rejected)
        factor = fmin(factor, 1);
      double next = h * factor;
      proposal = h < proposal ? fmax(next, proposal) : next;
      memcpy(x, X, sizeof(double) * n);
      memcpy(k[0], k[6], sizeof(double) * n);
      t = last ? t1 : t + h;
      failedNonFinite = rejected = 0;
      if (!checkFinite(x, t))
        return 0;
    } else {
      failedNonFinite = !isfinite(error);
      rejected = 1;
      double factor = failedNonFinite ? 0.2 : fmax(0.2, 0.9 * pow(error, -0.2));
      proposal = h * factor;
    }
  }
  return 1;
}
