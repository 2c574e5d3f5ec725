"""Run time of a translated model with many states against the same model written by hand and
against SciPy.

  run_bench.py --ckirn3 PATH --runtime DIR [--end 1000] [--step 0.001] [--repeat 3]

1. Writes the chain model of chain_model.py (80 states) as temp.KIR and translates it with ckirn3.
2. Fixed step: the generated program (temp.c + runge.c) against chain_handwritten.c, both built
   with gcc -O2, same method, same steps; their results must agree.
3. Automatic step: the generated program (temp.c + rungeauto.c) against SciPy's solve_ivp (RK45)
   with the same tolerances (read from the top of rungeauto.c), run by Debian's python3 with
   python3-scipy; the solve_ivp call alone is timed.
Prints the least processor time of --repeat runs of each and the ratios."""
import argparse
import csv
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from chain_model import CAPACITY, DAMPING, E0, MASS, OMEGA, model_text  # noqa: E402

SCIPY_PYTHON = "/usr/bin/python3"


def run(command, folder):
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("failed: %s\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def best_time(command, folder, repeat):
    """Least processor time (user + system) of the program over `repeat` runs: on a machine
    shared with other work, the wall-clock time measures the load more than the program."""
    best = None
    for _ in range(repeat):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        run(command, folder)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        elapsed = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        best = elapsed if best is None else min(best, elapsed)
    return best


def read_csv(path):
    with open(path) as f:
        rows = list(csv.reader(f))
    return rows[0], [[float(v) for v in row] for row in rows[1:]]


def worst_difference(a, b):
    (_, rows_a), (_, rows_b) = a, b
    if len(rows_a) != len(rows_b):
        sys.exit("results differ in length: %d and %d rows" % (len(rows_a), len(rows_b)))
    return max(abs(x - y) for ra, rb in zip(rows_a, rows_b) for x, y in zip(ra, rb))


def tolerances(rungeauto):
    text = open(rungeauto).read()
    rtol = float(re.search(r"#define RTOL (\S+)", text).group(1))
    atol = float(re.search(r"#define ATOL (\S+)", text).group(1))
    return rtol, atol


def dummy_loop_cost(ckirn3, runtime, folder):
    """Evaluations of the dummy residuals per solve of the smooth one-pair loop of
    examples/dummy.KIR, for each C integrator: every FU(1), FU(2) counted, divided by the
    number of solves (one before every FUNC and every DOUT)."""
    shutil.copy(os.path.join(HERE, "..", "..", "examples", "dummy.KIR"), os.path.join(folder, "temp.KIR"))
    run([os.path.abspath(ckirn3)], folder)
    with open(os.path.join(folder, "temp.c")) as f:
        source = f.read()
    counters = ("long benchFu, benchSolves;\n"
                "__attribute__((destructor)) static void benchReport(void)\n"
                "{ fprintf(stderr, \"%ld %ld\\n\", benchFu, benchSolves); }\n")
    for head, counter in (("double FU(int I,double T,double X[]){\n", "benchFu"),
                          ("void FUNC(double T,double X[],int N){\n", "benchSolves"),
                          ("void DOUT(){\n", "benchSolves")):
        if head not in source:
            sys.exit("dummy loop: no line %r in temp.c" % head)
        source = source.replace(head, head + "  ++%s;\n" % counter)
    with open(os.path.join(folder, "temp.c"), "w") as f:
        f.write(source.replace("double OP[100];\n", "double OP[100];\n" + counters, 1))
    costs = []
    for integrator in ("runge.c", "rungeauto.c"):
        shutil.copy(os.path.join(runtime, integrator), folder)
        run(["gcc", "-O2", "-o", "temp", "temp.c", integrator, "-lm"], folder)
        result = subprocess.run(["./temp"], cwd=folder, capture_output=True, text=True, check=True)
        fu, solves = (int(v) for v in result.stderr.split())
        costs.append((integrator, fu / 2 / solves))
    return costs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ckirn3", required=True)
    parser.add_argument("--runtime", required=True)
    parser.add_argument("--end", type=float, default=1000.0)
    parser.add_argument("--step", type=float, default=0.001)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    outputs = 1000

    work = tempfile.mkdtemp(prefix="kirn-bench-")
    try:
        folders = {name: os.path.join(work, name) for name in ("model", "rk4", "auto", "hand", "scipy", "dummy")}
        for folder in folders.values():
            os.mkdir(folder)
        model = folders["model"]
        with open(os.path.join(model, "temp.KIR"), "w", newline="") as f:
            f.write(model_text(args.end, args.step, 8))
        run([os.path.abspath(args.ckirn3)], model)
        for name, integrator in (("rk4", "runge.c"), ("auto", "rungeauto.c")):
            folder = folders[name]
            shutil.copy(os.path.join(model, "temp.c"), folder)
            shutil.copy(os.path.join(model, "temp.PAR"), folder)
            shutil.copy(os.path.join(args.runtime, integrator), folder)
            run(["gcc", "-O2", "-o", "temp", "temp.c", integrator, "-lm"], folder)
        run(["gcc", "-O2", "-o", "hand", os.path.join(HERE, "chain_handwritten.c"), "-lm"], folders["hand"])

        generated = best_time(["./temp"], folders["rk4"], args.repeat)
        parameters = [repr(v) for v in (MASS, DAMPING, CAPACITY, E0, OMEGA)]
        hand = best_time(["./hand", repr(args.end), repr(args.step), str(outputs)] + parameters, folders["hand"],
                         args.repeat)
        agreement = worst_difference(read_csv(os.path.join(folders["rk4"], "temp.csv")),
                                     read_csv(os.path.join(folders["hand"], "temp.csv")))

        print("chain model: 80 states, end time %g, time step %g, %d output times" % (args.end, args.step, outputs))
        print("fixed step (RK4):  generated %.3f s   hand-written %.3f s   ratio %.2f   (results agree to %.1e)"
              % (generated, hand, generated / hand, agreement), flush=True)
        print("dummy loop (examples/dummy.KIR): residual evaluations per solve: %s"
              % "   ".join("%s %.2f" % cost for cost in dummy_loop_cost(args.ckirn3, args.runtime, folders["dummy"])),
              flush=True)

        rtol, atol = tolerances(os.path.join(args.runtime, "rungeauto.c"))
        automatic = best_time(["./temp"], folders["auto"], args.repeat)
        env = dict(os.environ, PYTHONPATH=HERE)
        scipy_times = []
        for _ in range(args.repeat):
            out = subprocess.run([SCIPY_PYTHON, os.path.join(HERE, "chain_scipy.py"), repr(args.end), str(outputs),
                                  repr(rtol), repr(atol)], cwd=folders["scipy"], capture_output=True, text=True,
                                 env=env)
            if out.returncode != 0:
                print("automatic step:    generated %.3f s   SciPy part skipped: %s" % (
                    automatic, (out.stderr.strip().splitlines() or ["no output"])[-1]))
                print("(the SciPy part needs Debian's python3-scipy)")
                return
            scipy_times.append(float(out.stdout.split()[0]))
        scipy = min(scipy_times)
        auto_difference = worst_difference(read_csv(os.path.join(folders["auto"], "temp.csv")),
                                           read_csv(os.path.join(folders["scipy"], "scipy.csv")))
        print("automatic step:    generated %.3f s   SciPy solve_ivp %.3f s   ratio %.2f   (rtol %g, atol %g;"
              " results agree to %.1e)" % (automatic, scipy, automatic / scipy, rtol, atol, auto_difference))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
