"""The benchmark chain integrated by SciPy's solve_ivp (RK45, the Dormand-Prince 5(4) pair) with
the tolerances of rungeauto.c. Usage: chain_scipy.py END OUTPUT_TIMES RTOL ATOL
Prints the run time of solve_ivp in seconds and writes scipy.csv with the same columns."""
import sys
import time

import numpy as np
from scipy.integrate import solve_ivp

from chain_model import CAPACITY, DAMPING, E0, MASS, OMEGA, SECTIONS


def derivatives(t, y):
    p, q = y[0::2], y[1::2]
    velocity = p / MASS
    drive = np.empty(SECTIONS)
    drive[0] = E0 * np.sin(OMEGA * t)
    drive[1:] = q[:-1] / CAPACITY
    dy = np.empty_like(y)
    dy[0::2] = drive - DAMPING * velocity - q / CAPACITY
    dy[1::2] = velocity - np.append(velocity[1:], 0.0)
    return dy


def main():
    end, outputs, rtol, atol = float(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
    times = np.linspace(0.0, end, outputs + 1)
    start = time.process_time()
    solution = solve_ivp(derivatives, (0.0, end), np.zeros(2 * SECTIONS), method="RK45",
                         t_eval=times, rtol=rtol, atol=atol)
    elapsed = time.process_time() - start
    if not solution.success:
        sys.exit("solve_ivp failed: " + solution.message)
    every = SECTIONS // 8
    with open("scipy.csv", "w") as out:
        out.write("T" + "".join(",DP%d" % (2 * i + 2) for i in range(0, SECTIONS, every)) + "\n")
        for k, t in enumerate(solution.t):
            row = [solution.y[2 * i + 1][k] for i in range(0, SECTIONS, every)]
            out.write("%.10e" % t + "".join(",%.10e" % v for v in row) + "\n")
    print("%.6f %d" % (elapsed, solution.nfev))


if __name__ == "__main__":
    main()
