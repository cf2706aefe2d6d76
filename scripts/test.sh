#!/usr/bin/env bash
# Builds everything and runs the tests and the benchmarks (short mode), in a release build.
# With CI=true (or AX_FULL=1) it builds instead, with clang, one tree under AddressSanitizer
# + UBSan with libFuzzer coverage: every fuzz target runs within one shared time budget
# (AX_FUZZ_BUDGET seconds, default 120), then every test suite and benchmark. The last
# thing printed is CTest's summary.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh || exit 1
jobs=$(nproc)
status=0
export QT_QPA_PLATFORM=offscreen
start=$SECONDS
stage() { echo "== $1 (at $((SECONDS - start)) s)"; }
# How many test processes run at once: $1 a core, but no more than the memory available holds
# at $2 MiB each. A road test's process under the sanitizers, with the web engine's processes it
# starts, holds 650 to 950 MiB at its peak (measured per batch, anonymous memory of the process
# and its children), and the longest tests, which start first, are the largest: 45 at once on
# 15 cores filled 24 GiB within 15 s, and the suite then crawled for half an hour and timed out.
suites() {
  local n=$((jobs * $1)) fit
  fit=$(awk -v each="$2" '/^MemAvailable:/ { print int($2 / 1024 / each) }' /proc/meminfo)
  [ -n "$fit" ] && [ "$fit" -lt "$n" ] && n=$fit
  [ "$n" -ge 1 ] || n=1
  echo "$n"
}
# The test stage's own time and its ten slowest batches, from CTest's JUnit record of the run.
report() {
  local junit=$1 began=$2
  echo "== Test stage: $((SECONDS - began)) s"
  [ -s "$junit" ] || return 0
  echo "-- The ten slowest batches (seconds):"
  grep -o '<testcase name="[^"]*"[^>]* time="[0-9.]*"' "$junit" \
    | sed 's/<testcase name="\([^"]*\)".* time="\([0-9.]*\)"/\2 \1/' \
    | sort -rn | head -n 10 | awk '{ printf "   %8.1f  %s\n", $1, $2 }'
}

if [ "${CI:-}" = "true" ] || [ "${AX_FULL:-0}" = "1" ]; then
  # One tree, compiled once: every library, test suite, benchmark and fuzz target under the
  # sanitizers. A second, plain build would double the compile time of CI for no test that
  # this one does not run.
  stage "AddressSanitizer + UBSan build (clang) of the client, its tests, benchmarks and fuzz targets"
  # Not optimised: code generation under the sanitizers is most of this build, and at -O0 a
  # library's batch compiles in half the time of -O1 (measured on five batches of pages and
  # frames, one core each); the sanitizers check the same code, the reports read plainer, and
  # the tests took no more processor time (the libraries no fuzz target names, measured at
  # both levels over the whole suite). The fuzz targets run fewer inputs in their seconds.
  CC=clang CXX=clang++ cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG" \
    -DAX_SANITIZE=ON -DAX_FUZZ=ON -DAX_UNITY=ON "-DAX_TEST_SUITES=${AX_TEST_SUITES:-}" >/dev/null || exit 1
  # The libraries and the test suites compile in batches of their sources (AX_UNITY, see
  # cmake/AxHelpers.cmake). A batch that does not compile (two of its files defining the same
  # file-local name, which each file alone may) does not fail CI: the build goes on past it,
  # then that library or test suite compiles file by file (AX_UNITY_OFF, kept in the tree's cache) and the build runs again.
  # Each round reaches only the libraries whose dependencies built; after three rounds the
  # whole tree compiles file by file. A real error stays an error. The sources named in the
  # errors are printed, to be listed in cmake/AxUnitySkip.txt.
  built=0
  for round in 1 2 3 4; do
    if cmake --build build/asan -j "$jobs" -- -k 0 2>&1 | tee build/asan/build.log; then built=1; break; fi
    failed=$(bash scripts/unity-fallback.sh build/asan/build.log) || exit 1
    echo "== Batches that did not compile; list these sources in cmake/AxUnitySkip.txt:" \
      $(echo "$failed" | sed -n 's/^source //p')
    [ "$round" -lt 4 ] || break
    off=$(sed -n 's/^AX_UNITY_OFF:STRING=//p' build/asan/CMakeCache.txt | tr ';' ' ')
    off=$(echo $off $(echo "$failed" | sed -n 's/^library //p') | tr ' ' '\n' | sort -u | paste -sd ';')
    cmake -S . -B build/asan "-DAX_UNITY_OFF=$off" >/dev/null || exit 1
  done
  if [ "$built" = 0 ]; then
    echo "== Compiling file by file"
    cmake -S . -B build/asan -DAX_UNITY=OFF >/dev/null || exit 1
    cmake --build build/asan -j "$jobs" || exit 1
  fi

  targets=(build/asan/fuzz/fuzz_*)
  budget=${AX_FUZZ_BUDGET:-120}
  each=$(( budget / ${#targets[@]} )); [ "$each" -ge 5 ] || each=5
  # Inputs up to 64 KiB: a decoder whose sizes follow 16-bit counts over one-byte
  # records only misbehaves past 32 KiB, well beyond libFuzzer's default of 4 KiB.
  max_len=${AX_FUZZ_MAX_LEN:-65536}
  # Without the entropic schedule: its bookkeeping compares every feature an input covers
  # with every rare feature, and in a budget of seconds no feature stops being rare, so a
  # target whose first input already covers thousands of edges (the OTC families: some
  # 9,500) ran 32 inputs a second instead of 420. The other targets run about a fifth faster.
  # Each target is one process on one core: as many run at once as there are cores, each
  # for its share of the budget, so the stage takes the budget divided among the cores.
  stage "Fuzz targets (${budget} s shared: ${each} s each, ${jobs} at once, inputs up to ${max_len} bytes)"
  fuzz_one() {
    local f=$1 name corpus seeds
    name=$(basename "$f")
    corpus=build/asan/corpus/$name; mkdir -p "$corpus"
    seeds=fuzz/corpus/${name#fuzz_}
    if ASAN_OPTIONS=detect_leaks=0 "$f" -max_total_time="$each" -max_len="$max_len" -entropic=0 -rss_limit_mb=4096 \
      -print_final_stats=0 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) > "build/asan/$name.log" 2>&1; then
      { echo "-- $name"; tail -n 2 "build/asan/$name.log"; } > "build/asan/$name.summary"
    else
      { echo "-- $name"; tail -n 40 "build/asan/$name.log"; echo "FUZZ FAILED: $name"; } > "build/asan/$name.summary"
      return 1
    fi
  }
  running=()
  fuzz_done() {
    # Waits for the oldest target still running and prints its summary.
    local pid=${running[0]} f=${running[1]}
    running=("${running[@]:2}")
    wait "$pid" || status=1
    cat "build/asan/$(basename "$f").summary"
  }
  for f in "${targets[@]}"; do
    [ -x "$f" ] || continue
    fuzz_one "$f" &
    running+=("$!" "$f")
    [ "${#running[@]}" -lt $((2 * jobs)) ] || fuzz_done
  done
  while [ "${#running[@]}" -gt 0 ]; do fuzz_done; done

  stage "Tests and benchmarks (short mode) under the sanitizers"
  # Three times as many suites as cores, as far as the memory holds them (see suites: on 15
  # cores and 24 GiB, 22 at once, and the whole suite passed in 173 s): a road test spends
  # most of its time waiting for its peer's answers and the frames it serves in real time,
  # so one a core leaves the cores idle (on 2 cores: 21 minutes at -j 2, 14 at -j 4 for a
  # smaller suite; the money roads'
  # 16 batches 7.9 minutes at -j 4, the cores 38 % busy, and 5.1 at -j 6, 52 % busy; the
  # whole suite of 609 batches 17.2 minutes at -j 4, 77 % busy, and 15.6 at -j 6, 89 % busy,
  # every test passing both times; a batch of the money roads alone on a core is busy 30 s of
  # its 92; at -j 8 the run was slower under load). The whole suite passed at three suites a
  # core on cores that four busy loops shared with it. A program's cases run in batches of up
  # to eight, one process each (AX_TEST_BATCH, see ax_test_dir and cmake/AxTestBatches.cmake).
  # CTest starts the tests it knows to take longest first; a fresh tree knows none, and a
  # long road test started last ran alone at the end. A tree without its own times takes
  # those of an earlier run of this build (cmake/AxTestCosts.txt; a test it does not name
  # starts after those it names, in the suites' order).
  costs=build/asan/Testing/Temporary/CTestCostData.txt
  [ -s "$costs" ] || { mkdir -p "$(dirname "$costs")" && cp cmake/AxTestCosts.txt "$costs"; }
  n=$(suites 3 1024); echo "-- $n test processes at once"
  began=$SECONDS
  # The steps' pictures (UiDriver::record) are drawn but not saved: nobody reads CI's, and
  # their PNG encoding was a seventh of a money road's processor time. The pictures a test
  # itself reads are saved as everywhere.
  AX_TEST_RECORDS=0 ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan -j "$n" --output-on-failure --timeout 600 \
      --output-junit "$PWD/build/asan/ctest-junit.xml" 2>&1 | tee build/asan/ctest.log
  [ "${PIPESTATUS[0]}" = 0 ] || status=1
  report build/asan/ctest-junit.xml "$began"
  # CTest's summary again, so that it closes the run.
  sed -n '/tests passed, /,$p' build/asan/ctest.log
  exit $status
fi

stage "Release build, tests and benchmarks"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "-DAX_TEST_SUITES=${AX_TEST_SUITES:-}" >/dev/null || exit 1
cmake --build build/release -j "$jobs" || exit 1
began=$SECONDS
ctest --test-dir build/release -j "$(suites 2 1024)" --output-on-failure --timeout 600 \
  --output-junit "$PWD/build/release/ctest-junit.xml" 2>&1 | tee build/release/ctest.log
[ "${PIPESTATUS[0]}" = 0 ] || status=1
report build/release/ctest-junit.xml "$began"
sed -n '/tests passed, /,$p' build/release/ctest.log
exit $status
