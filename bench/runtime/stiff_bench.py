"""The stiff model of the runtime tests (runtime/tests/sources/c/stiff_spring.KIR: a step force
of 1e6 N on a 1 kg mass held by a cubic spring 1e6 x^3 in series with a 1 N s/m damper; the
spring relaxes at up to 3e6 /s, the mass settles in 1 s; end 2 s, 200 output times) through
the three C integrators and SciPy's BDF and LSODA, in one run.

  stiff_bench.py --ckirn3 PATH --runtime DIR [--repeat 3]

For each: the least wall time of --repeat runs and the mean processor time (a C program from
start to exit, reading "temp.PAR" and writing "temp.csv"; for SciPy the solve_ivp call alone;
on a loaded machine the wall time of a short program measures the load), the right-hand-side
calls (FUNC counted in the generated temp.c; the Python function for SciPy; difference
quotients of the Jacobians included), and the largest error of each state against a Radau
reference at 1e-12, relative to the state's largest value. Fixed-step RK4 runs at the model's
time step 1e-5 (unstable on this model) and at 5e-7 (stable). SciPy gets the tolerance that
rungestiff.c asks CVODE for (RTOL / BDF_MARGIN, read from the file) with the same per-state
scale (that relative tolerance times each state's largest value). The start-up of each C program
(loading, reading "temp.PAR", writing the first rows) is measured by running it to its start time
only; SciPy's times hold the solve_ivp call alone, so the ratios are also given on the
processor time above start-up."""
import argparse
import csv
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = os.path.join(HERE, "..", "..", "runtime", "tests", "sources", "c", "stiff_spring.KIR")
SCIPY_PYTHON = "/usr/bin/python3"
SUNDIALS = ["-lsundials_cvode", "-lsundials_nvecserial"]
END, OUTPUTS = 2.0, 200


def run(command, folder):
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("failed: %s\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def count_calls(source):
    """temp.c with a counter in FUNC, printed on standard error at exit as "calls N"."""
    head = "void FUNC(double T,double X[],int N){\n"
    if head not in source:
        sys.exit("no line %r in temp.c" % head)
    counter = ("long benchCalls;\n__attribute__((destructor)) static void benchReport(void)\n"
               "{ fprintf(stderr, \"calls %ld\\n\", benchCalls); }\n")
    source = source.replace(head, head + "  ++benchCalls;\n")
    return source.replace("double OP[100];\n", "double OP[100];\n" + counter, 1)


def time_program(folder, repeat):
    """Least wall time of ./temp and its mean processor time (user + system; run at least
    `repeat` times and until 0.5 s of processor time, at most 200 times, since a short program's
    time is below the clock's tick), its exit status, its calls and its last message."""
    best, result, runs, cpu = None, None, 0, 0.0
    while runs < repeat or (cpu < 0.5 and runs < 200):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        result = subprocess.run(["./temp"], cwd=folder, capture_output=True, text=True)
        elapsed = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu += (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        runs += 1
        best = elapsed if best is None else min(best, elapsed)
    calls = int(re.search(r"calls (\d+)", result.stderr).group(1))
    message = [line for line in result.stderr.splitlines() if not line.startswith("calls ")]
    return best, cpu / runs, result.returncode, calls, (message or [""])[-1]


def errors(folder, reference):
    """Largest error of MN2 (momentum) and DP4 (deflection) against the reference, relative to
    each one's largest value; None when the run wrote no complete results."""
    with open(os.path.join(folder, "temp.csv")) as f:
        rows = list(csv.reader(f))
    header, rows = rows[0], [[float(v) for v in row] for row in rows[1:]]
    if len(rows) != len(reference):
        return None
    columns = [header.index("MN2"), header.index("DP4")]
    result = []
    for i, c in enumerate(columns):
        scale = max(abs(r[i + 1]) for r in reference)
        result.append(max(abs(row[c] - r[i + 1]) for row, r in zip(rows, reference)) / scale)
    return result


def tolerance(runtime):
    text = open(os.path.join(runtime, "rungestiff.c")).read()
    rtol = float(re.search(r"#define RTOL (\S+)", text).group(1))
    margin = float(re.search(r"#define BDF_MARGIN (\S+)", text).group(1))
    return rtol, rtol / margin


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ckirn3", required=True)
    parser.add_argument("--runtime", required=True)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    rtol, cvode_rtol = tolerance(args.runtime)

    work = tempfile.mkdtemp(prefix="kirn-stiff-bench-")
    try:
        model = os.path.join(work, "model")
        os.mkdir(model)
        shutil.copy(MODEL, os.path.join(model, "temp.KIR"))
        run([os.path.abspath(args.ckirn3)], model)
        with open(os.path.join(model, "temp.c")) as f:
            source = count_calls(f.read())

        # The reference and SciPy first: the C errors are measured against the same reference.
        scipy = os.path.join(work, "scipy")
        os.mkdir(scipy)
        out = subprocess.run([SCIPY_PYTHON, os.path.join(HERE, "stiff_scipy.py"), repr(END), str(OUTPUTS),
                              repr(cvode_rtol), repr(cvode_rtol * 1e6), repr(cvode_rtol * 1.0), str(args.repeat)],
                             cwd=scipy, capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit("SciPy part failed (it needs Debian's python3-scipy): %s"
                     % (out.stderr.strip().splitlines() or ["no output"])[-1])
        with open(os.path.join(scipy, "reference.csv")) as f:
            reference = [[float(v) for v in row] for row in csv.reader(f)]

        results, startup = {}, {}
        programs = (("runge.c (RK4, step 1e-5)", "runge.c", [], None),
                    ("runge.c (RK4, step 5e-7)", "runge.c", [], "5.000000e-07"),
                    ("rungeauto.c (Dormand-Prince)", "rungeauto.c", [], None),
                    ("rungestiff.c (CVODE BDF)", "rungestiff.c", SUNDIALS, None))
        for k, (name, integrator, libraries, step) in enumerate(programs):
            folder = os.path.join(work, "c%d" % k)
            os.mkdir(folder)
            with open(os.path.join(folder, "temp.c"), "w") as f:
                f.write(source)
            parameters = open(os.path.join(model, "temp.PAR")).read()
            if step:
                parameters = re.sub(r"(?m)^PT  3 .*$", "PT  3   %s    SIMULATION TIME WIDTH" % step, parameters)
            with open(os.path.join(folder, "temp.PAR"), "w") as f:
                f.write(parameters)
            shutil.copy(os.path.join(args.runtime, integrator), folder)
            run(["gcc", "-O2", "-o", "temp", "temp.c", integrator] + libraries + ["-lm"], folder)
            wall, cpu, status, calls, message = time_program(folder, args.repeat)
            results[name] = (wall, cpu, calls, errors(folder, reference) if status == 0 else None, message)
            # Start-up: the same program run to its start time only.
            with open(os.path.join(folder, "temp.PAR"), "w") as f:
                f.write(re.sub(r"(?m)^PT  2 .*$", "PT  2   0.000000e+00    SIMULATION END TIME", parameters))
            startup[name] = time_program(folder, args.repeat)[1]
        for line in out.stdout.splitlines():
            method, wall, cpu, calls, e0, e1 = line.split()
            results["SciPy %s" % method] = (float(wall), float(cpu), int(calls), [float(e0), float(e1)], "")

        print("stiff cubic spring on a mass: end %g s, %d output times; rungeauto.c at rtol %g; CVODE and SciPy at"
              " rtol %g (per-state scale)" % (END, OUTPUTS, rtol, cvode_rtol))
        print("%-30s %9s %9s %11s   %s" % ("", "wall s", "cpu s", "RHS calls", "error momentum / deflection"))
        for name, (wall, cpu, calls, error, message) in results.items():
            shown = "%.1e / %.1e" % tuple(error) if error else "failed: " + message
            print("%-30s %9.4f %9.4f %11d   %s" % (name, wall, cpu, calls, shown))
        stiff = results["rungestiff.c (CVODE BDF)"]
        print("start-up of a C program (run to its start time only), cpu s: %s" % "   ".join(
            "%s %.4f" % (name.split()[0], cpu) for name, cpu in list(startup.items())[1:]))
        integration = {name: results[name][1] - startup.get(name, 0.0) for name in results}
        print("against rungestiff.c:")
        for name in ("rungeauto.c (Dormand-Prince)", "runge.c (RK4, step 5e-7)", "SciPy LSODA", "SciPy BDF"):
            wall, cpu, calls = results[name][:3]
            print("  %-28s wall %7.1fx   cpu %7.1fx   cpu above start-up %7.1fx   RHS calls %7.1fx"
                  % (name, wall / stiff[0], cpu / stiff[1], integration[name] / integration["rungestiff.c (CVODE BDF)"],
                     calls / stiff[2]))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
