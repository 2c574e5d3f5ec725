"""The stiff cubic spring of stiff_bench.py (runtime/tests/sources/c/stiff_spring.KIR) integrated by
SciPy: BDF and LSODA at the given tolerances, and a Radau reference at 1e-12.
Usage: stiff_scipy.py END OUTPUT_TIMES RTOL ATOL_MOMENTUM ATOL_DEFLECTION REPEAT
Prints one line per method: name, least wall and processor time of solve_ivp over REPEAT runs
in seconds, the number of right-hand-side calls (those of the finite-difference Jacobian included), and the
largest error of each state against the reference relative to its largest value. Writes
reference.csv: T, momentum, deflection at the output times."""
import sys
import time

import numpy as np
from scipy.integrate import solve_ivp

FORCE, MASS, CUBIC, DAMPING = 1e6, 1.0, 1e6, 1.0  # F0, M, K3, B of stiff_spring.KIR

calls = 0


def derivatives(t, y):
    global calls
    calls += 1
    momentum, deflection = y
    spring = CUBIC * deflection ** 3
    return [FORCE - spring, momentum / MASS - spring / DAMPING]


def solve(method, end, times, rtol, atol):
    global calls
    calls = 0
    start, start_cpu = time.perf_counter(), time.process_time()
    solution = solve_ivp(derivatives, (0.0, end), [0.0, 0.0], method=method, t_eval=times, rtol=rtol, atol=atol)
    elapsed, cpu = time.perf_counter() - start, time.process_time() - start_cpu
    if not solution.success:
        sys.exit("%s failed: %s" % (method, solution.message))
    return elapsed, cpu, calls, solution.y


def main():
    end, outputs, rtol = float(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    atol = [float(sys.argv[4]), float(sys.argv[5])]
    repeat = int(sys.argv[6])
    times = np.linspace(0.0, end, outputs + 1)
    _, _, _, reference = solve("Radau", end, times, 1e-12, [1e-6, 1e-12])
    with open("reference.csv", "w") as out:
        for k, t in enumerate(times):
            out.write("%.17e,%.17e,%.17e\n" % (t, reference[0][k], reference[1][k]))
    for method in ("BDF", "LSODA"):
        runs = [solve(method, end, times, rtol, atol) for _ in range(repeat)]
        y = runs[0][3]
        errors = [np.max(np.abs(y[i] - reference[i])) / np.max(np.abs(reference[i])) for i in range(2)]
        print("%s %.6f %.6f %d %.2e %.2e" % (method, min(r[0] for r in runs), min(r[1] for r in runs), runs[0][2],
                                           errors[0], errors[1]))


if __name__ == "__main__":
    main()
