#!/usr/bin/env bash
# Set up a fresh Debian machine and build the system.
#   tools/setup.sh run    install what is missing, build, and run the main job
#   tools/setup.sh test   install what is missing, build with the sanitizers, and run the tests
#   tools/setup.sh bench  install what is missing (SciPy too), build the benchmarks, run bench_runtime
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}

packages=(cmake ninja-build g++ gcc libgtest-dev gfortran locales
          qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-l10n-tools libgl-dev fonts-liberation fonts-ipafont-gothic
          texlive-latex-base fonts-dejavu-core slurm-wlm munge libsundials-dev groff-base tcc)
[ "$mode" = fuzz ] && packages+=(clang libclang-rt-14-dev)
[ "$mode" = bench ] && packages+=(python3-scipy)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# The tests read numbers under a comma-decimal locale too; make sure one exists.
ensure_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: no de_DE.UTF-8 locale" >&2
}

# Rebuilds in several trees share compiled objects when ccache is there.
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

jobs=$(nproc)

case "$mode" in
  run)
    install_missing
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRN_TESTS=OFF \
          -DCMAKE_INSTALL_PREFIX="$PWD/out" "${launcher[@]}"
    cmake --build build -j "$jobs"
    cmake --install build >/dev/null
    exec tools/demo.sh "$PWD/out"
    ;;
  test)
    install_missing
    ensure_locale
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIRN_SANITIZE=ON "${launcher[@]}"
    cmake --build build-test -j "$jobs"
    ctest --test-dir build-test --output-on-failure -j "$jobs"
    ;;
  bench)
    install_missing
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRN_BENCH=ON -DKIRN_TESTS=OFF \
          "${launcher[@]}"
    cmake --build build-bench -j "$jobs" --target bench_runtime
    ;;
  fuzz)
    # Every libFuzzer target for ${FUZZ_SECONDS:-60} seconds; any crash, hang or sanitizer report fails.
    install_missing
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DKIRN_FUZZ=ON -DKIRN_TESTS=OFF
    cmake --build build-fuzz -j "$jobs"
    shopt -s nullglob
    for f in build-fuzz/fuzzers/*; do
      [ -x "$f" ] && [ -f "$f" ] || continue
      corpus=$(mktemp -d)
      seeds=()
      [ -f "$f.seeds" ] && seeds=("$(cat "$f.seeds")")
      echo "== fuzzing $(basename "$f") for ${FUZZ_SECONDS:-60}s"
      "$f" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
           -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 15
      rm -rf "$corpus"
    done
    ;;
  *)
    echo "usage: tools/setup.sh run|test|bench|fuzz" >&2
    exit 2
    ;;
esac
