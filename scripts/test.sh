#!/usr/bin/env bash
# Builds everything and runs the tests and the benchmarks (short mode).
# With CI=true (or AX_FULL=1) it also runs the AddressSanitizer + UBSan build and
# the fuzz targets for a bounded time. The last thing printed is CTest's summary.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh || exit 1
jobs=$(nproc)
status=0
export QT_QPA_PLATFORM=offscreen

if [ "${CI:-}" = "true" ] || [ "${AX_FULL:-0}" = "1" ]; then
  echo "== AddressSanitizer + UBSan build"
  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAX_SANITIZE=ON -DAX_BUILD_BENCH=OFF >/dev/null || exit 1
  if cmake --build build/asan -j "$jobs"; then
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 600 -LE bench || status=1
  else
    status=1
  fi

  echo "== Fuzz targets (${AX_FUZZ_SECONDS:-30} s each)"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAX_FUZZ=ON >/dev/null || exit 1
  if cmake --build build/fuzz -j "$jobs" --target ax_fuzz_all; then
    for f in build/fuzz/fuzz/fuzz_*; do
      [ -x "$f" ] || continue
      name=$(basename "$f")
      corpus=build/fuzz/corpus/$name; mkdir -p "$corpus"
      seeds=fuzz/corpus/${name#fuzz_}
      echo "-- $name"
      ASAN_OPTIONS=detect_leaks=0 "$f" -max_total_time="${AX_FUZZ_SECONDS:-30}" -rss_limit_mb=4096 \
        -print_final_stats=0 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | tail -n 3 || { echo "FUZZ FAILED: $name"; status=1; }
    done
  else
    status=1
  fi
fi

echo "== Release build, tests and benchmarks"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build build/release -j "$jobs" || exit 1
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 600 || status=1
exit $status
