"""Sweep throughput of kirn against translating and compiling every variant.

  sweep_bench.py --kirn PATH --ckirn3 PATH --model rc.KIR [--variants 1000] [--loop 20]

1. `kirn sweep` of the model over Res x Cap (--variants values in all) with --jobs 1 and
   --jobs 2: the model is translated and compiled once, each variant is the program run with its
   own temp.PAR. Wall time and variants per second; and the same compiled program started on
   every variant folder by `xargs -P N` as the reference of what the machine allows.
2. The reference: for --loop variants, `kirn run` of a copy of the model whose Res value is
   changed (translate, compile, simulate, file for every variant). Seconds per variant.
Prints the figures and the ratios (sweep speed-up, and 2 workers against 1)."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def timed(command, folder, env):
    start = time.perf_counter()
    subprocess.run(command, cwd=folder, env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--kirn", required=True)
    p.add_argument("--ckirn3", required=True)
    p.add_argument("--model", required=True)
    p.add_argument("--variants", type=int, default=1000)
    p.add_argument("--loop", type=int, default=20)
    a = p.parse_args()

    env = dict(os.environ)
    env["PATH"] = os.path.dirname(a.ckirn3) + os.pathsep + env["PATH"]
    work = tempfile.mkdtemp(prefix="kirn-bench-")
    try:
        res_count = 10
        cap_count = max(1, a.variants // res_count)
        n = res_count * cap_count
        sets = ["--set", f"Res=100:1000:{res_count}", "--set", f"Cap=1e-6:1e-5:{cap_count}"]
        rates = {}
        for jobs in (1, 2):
            seconds = timed([a.kirn, "sweep", a.model, *sets, "--jobs", str(jobs),
                             "--folder", f"sweep{jobs}"], work, env)
            rates[jobs] = n / seconds
            print(f"sweep of {n} variants, {jobs} worker(s): {seconds:.1f} s, "
                  f"{rates[jobs]:.1f} variants/s")

        # What the machine allows: the same programs started by xargs, with no sweep around them.
        variants = os.path.join(work, "sweep1", "variants")
        program = os.path.join(work, "sweep1", "model", "temp")
        plain = {}
        for jobs in (1, 2):
            seconds = timed(["sh", "-c", f"ls | xargs -P{jobs} -I{{}} sh -c "
                             f"'cd {{}} && {program} > /dev/null 2>&1'"], variants, env)
            plain[jobs] = n / seconds
            print(f"the bare programs under xargs -P{jobs}: {seconds:.1f} s, "
                  f"{plain[jobs]:.1f} variants/s")
        print(f"2 workers / 1 worker: kirn {rates[2] / rates[1]:.2f}, "
              f"bare programs {plain[2] / plain[1]:.2f}")

        text = open(a.model, encoding="latin-1").read()
        total = 0.0
        for k in range(a.loop):
            value = f"{100 + 10 * k:<16.1f}"
            variant = re.sub(r"(PA: Res    )\S+\s*", lambda m: m.group(1) + value, text, count=1)
            path = os.path.join(work, f"v{k}.KIR")
            open(path, "w", encoding="latin-1").write(variant)
            total += timed([a.kirn, "run", path, "--folder", "loop", "--out", f"v{k}"], work, env)
        per = total / a.loop
        print(f"translate+compile+run per variant ({a.loop} variants): {per:.3f} s, "
              f"{1 / per:.2f} variants/s")
        print(f"ratio sweep/loop: {rates[1] * per:.1f}x with 1 worker, {rates[2] * per:.1f}x "
              f"with 2 workers; 2 workers / 1 worker: {rates[2] / rates[1]:.2f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
