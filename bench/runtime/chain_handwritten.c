/* The benchmark chain written by hand: the same state equations as the generated program (see
   chain_model.py), the same classic Runge-Kutta of order 4 with the same steps (each output
   interval cut into the fewest equal steps no longer than the time step) and the same output
   file. Like the generated program it takes the model's parameters at run time (here from the
   command line), so that the compiler cannot fold them into the code.
   Usage: chain_handwritten END STEP OUTPUT_TIMES MASS DAMPING CAPACITY E0 OMEGA */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

enum { SECTIONS = 40, STATES = 2 * SECTIONS, OUTPUT_EVERY = SECTIONS / 8 };
static double MASS, DAMPING, CAPACITY, E0, OMEGA;

/* y[2i] is the momentum of mass i+1, y[2i+1] the displacement of spring i+1. */
static void derivatives(double t, const double *y, double *dy)
{
  for (int i = 0; i < SECTIONS; ++i) {
    double drive = i == 0 ? E0 * sin(OMEGA * t) : y[2 * i - 1] / CAPACITY;
    double velocity = y[2 * i] / MASS;
    dy[2 * i] = drive - DAMPING * velocity - y[2 * i + 1] / CAPACITY;
    dy[2 * i + 1] = velocity - (i + 1 < SECTIONS ? y[2 * i + 2] / MASS : 0);
  }
}

static void writeRow(FILE *out, double t, const double *y)
{
  fprintf(out, "%.10e", t);
  for (int i = 0; i < SECTIONS; i += OUTPUT_EVERY)
    fprintf(out, ",%.10e", y[2 * i + 1]);
  fputc('\n', out);
}

int main(int argc, char **argv)
{
  if (argc != 9)
    return 2;
  MASS = atof(argv[4]);
  DAMPING = atof(argv[5]);
  CAPACITY = atof(argv[6]);
  E0 = atof(argv[7]);
  OMEGA = atof(argv[8]);
  double end = atof(argv[1]), step = atof(argv[2]);
  long outputs = atol(argv[3]);
  double y[STATES] = {0}, k1[STATES], k2[STATES], k3[STATES], k4[STATES], stage[STATES];
  FILE *out = fopen("temp.csv", "w");
  if (!out)
    return 1;
  fputs("T", out);
  for (int i = 0; i < SECTIONS; i += OUTPUT_EVERY)
    fprintf(out, ",DP%d", 2 * i + 2);
  fputc('\n', out);
  writeRow(out, 0, y);
  double t = 0;
  for (long k = 1; k <= outputs; ++k) {
    double next = k == outputs ? end : (double)k * end / (double)outputs;
    long steps = (long)ceil((next - t) / step * (1 - 1e-12));
    if (steps < 1)
      steps = 1;
    double h = (next - t) / (double)steps;
    for (long j = 0; j < steps; ++j) {
      double ts = t + (double)j * h;
      derivatives(ts, y, k1);
      for (int s = 0; s < STATES; ++s)
        stage[s] = y[s] + 0.5 * h * k1[s];
      derivatives(ts + 0.5 * h, stage, k2);
      for (int s = 0; s < STATES; ++s)
        stage[s] = y[s] + 0.5 * h * k2[s];
      derivatives(ts + 0.5 * h, stage, k3);
      for (int s = 0; s < STATES; ++s)
        stage[s] = y[s] + h * k3[s];
      derivatives(ts + h, stage, k4);
      for (int s = 0; s < STATES; ++s)
        y[s] += h / 6 * (k1[s] + 2 * k2[s] + 2 * k3[s] + k4[s]);
    }
    t = next;
    writeRow(out, t, y);
  }
  return fclose(out) == 0 ? 0 : 1;
}
