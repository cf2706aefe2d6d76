#!/usr/bin/env bash
# Builds the release benchmarks of the hot paths (clang, Release) and prints one table: each measured
# path with its time, the reference measured in the same run, the ratio of the two and
# the aim it is held to; then the money-moving roads of the request lifecycle (from the
# confirming tap to the request on the wire, from the answer to the drawn outcome, held to
# 5 bare round trips), one row per road and table row measured, each beside a bare round
# trip; then every other
# benchmark that measures itself beside a reference (its ratio), so that new benchmarks
# show up without editing this script. The launch row is the launch less the fixed waits
# the start-up prescribes (its time column says how long they were).
# Usage: scripts/bench.sh [--no-build]
# Each benchmark runs AX_BENCH_REPETITIONS times (default 5) and its fastest run is
# shown, with the reference measured in that run: on a machine shared with builds the
# fastest run is the one least disturbed.
# The indicator reference library is built from its npm package into the build folder
# (tools/talib-ref/build.sh) the first time; without it the indicator rows say so.
# Environment: AX_BENCH_CPUS (cores to pin to, default 2-7), AX_BENCH_MIN_TIME (0.3),
# AX_BENCH_BUILD (the release build directory, default build/bench).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${AX_BENCH_BUILD:-build/bench}
cpus=${AX_BENCH_CPUS:-2-7}
min_time=${AX_BENCH_MIN_TIME:-0.3}
repetitions=${AX_BENCH_REPETITIONS:-5}
pin() { if command -v taskset >/dev/null && taskset -c "$cpus" true 2>/dev/null; then taskset -c "$cpus" "$@"; else "$@"; fi; }

if [ "${1:-}" != "--no-build" ]; then
  mkdir -p "$build"
  if [ ! -f "$build/talib-ref/libta_ref.a" ]; then
    sh tools/talib-ref/build.sh "$build" >/dev/null 2>&1 \
      || echo "the indicator reference library could not be built (npm registry?): indicator rows run alone" >&2
  fi
  # clang, as the run command's and CI's builds: the figures are those of the build the
  # client is made with.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAX_TEST_SUITES=none \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DAX_BUILD_TESTS=ON -DAX_BUILD_BENCH=ON >/dev/null || exit 1
  targets=$(ninja -C "$build" -t targets all | sed -n 's/^\(ax_bench_[A-Za-z0-9_]*\): .*/\1/p' | sort -u)
  # shellcheck disable=SC2086
  # One benchmark that does not build leaves its rows "not run"; the others still run.
  pin ninja -C "$build" -k 0 -j "${AX_BENCH_JOBS:-2}" $targets >"$build/bench-build.log" 2>&1 \
    || { echo "some benchmarks did not build:" >&2; grep '^FAILED' "$build/bench-build.log" >&2; }
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
run() { # <binary> <filter> <json>
  pin "$build/bench/$1" --benchmark_min_time="$min_time" --benchmark_filter="$2" \
    --benchmark_repetitions="$repetitions" --benchmark_format=json >"$out/$3.json" 2>"$out/$3.err" || echo "$1 failed" >&2
}
run codec/ax_bench_codec '^BM_DecodeTypicalAnswer$' codec
run quote/ax_bench_quote '^BM_(DecodeMixedPush500|DecodeSnapshot1000|FormatMillionPrices)$' quote
run autopush/ax_bench_autopush '^BM_PushFanOutToPages$' autopush
run transport/ax_bench_transport '^BM_RoundTrip(Tcp|Tls)$' transport
run config/ax_bench_config_xml '^BM_RegistryTree_Plain/1000$' xml
run chart/ax_bench_chart '.' chart
run home/ax_bench_home_launch '.' launch
# Every other benchmark program, whole: its rows that carry a ratio join the table.
for f in "$build"/bench/*/ax_bench_*; do
  [ -f "$f" ] && [ -x "$f" ] || continue
  case "$(basename "$f")" in
    ax_bench_codec|ax_bench_quote|ax_bench_autopush|ax_bench_transport|ax_bench_config_xml|ax_bench_chart|ax_bench_home_launch) continue ;;
  esac
  rel=${f#"$build/bench/"}
  run "$rel" '.' "other-$(basename "$f")"
done

python3 - "$out" <<'EOF'
import json, os, re, sys

d = sys.argv[1]
found = {}
for f in os.listdir(d):
    if f.endswith('.json'):
        try:
            for b in json.load(open(os.path.join(d, f))).get('benchmarks', []):
                if b.get('run_type', 'iteration') != 'iteration':
                    continue  # mean, median, stddev rows
                # Without the suffixes Google Benchmark adds for fixed iterations and manual time.
                name = re.sub(r'/(iterations:\d+|manual_time|real_time)', '', b.get('run_name', b['name']))
                if name not in found or b['real_time'] < found[name]['real_time']:
                    found[name] = b
        except (ValueError, OSError):
            pass

# MB and GB are 2^20 and 2^30 bytes, as in the figures the aims came with.
GIB = 1024.0 ** 3
# name, what it is, reference, aim text, test on the result (b: the benchmark's JSON)
rows = [
    ('BM_DecodeTypicalAnswer', '2 KB answer decoded (tags + dataset)', 'copy of the bytes', '>= 3 GB/s',
     lambda b: rate(b) >= 3 * GIB),
    ('BM_DecodeMixedPush500', '500-item mixed-market push decoded', 'copy of the bytes', '<= 0.15 us a record',
     lambda b: b.get('ns_per_record', 1e18) <= 150),
    ('BM_DecodeSnapshot1000', '1,000-code realtime snapshot decoded', 'copy of the bytes', '<= 0.15 ms',
     lambda b: ns(b) <= 150e3),
    ('BM_PushFanOutToPages', '500-record push to 50 pages x 200 codes', 'one plain listener', '<= 1.2x reference',
     lambda b: b.get('ratio', 1e18) <= 1.2),
    ('BM_FormatMillionPrices', 'one million prices formatted', 'snprintf', '<= 0.25x reference',
     lambda b: b.get('ratio', 1e18) <= 0.25),
    ('BM_RoundTripTcp', 'request round trip, loopback TCP', 'bare socket echo', '<= 1.3x reference',
     lambda b: b.get('ratio', 1e18) <= 1.3),
    ('BM_RoundTripTls', 'request round trip, loopback TLS', 'bare socket echo', '<= 1.3x reference',
     lambda b: b.get('ratio', 1e18) <= 1.3),
    ('BM_RegistryTree_Plain/1000', '1,000-entry registry XML loaded', 'QXmlStreamReader alone', '<= 1.0x reference',
     lambda b: b.get('ratio', 1e18) <= 1.0),
    ('BM_MergeOlderPages', '30 older K-line pages merged (with indicators)', 'std::merge of the records',
     '<= 3x merge + one indicator pass', lambda b: merge_ok(b)),
    ('BM_KlineFrame', 'K-line frame, 240 bars + MACD', 'direct painting', '<= 1.1x reference',
     lambda b: b.get('ratio', 1e18) <= 1.1),
    ('BM_TrendFrame', 'trend frame, 571 points', 'direct painting', '<= 1.5x reference',
     lambda b: b.get('ratio', 1e18) <= 1.5),
    ('BM_AllIndicators/240', 'all indicators over 240 bars', 'reference library', 'faster than the reference',
     lambda b: b.get('ratio', 1e18) < 1.0),
    ('BM_AllIndicators/10000', 'all indicators over 10,000 bars', 'reference library', '<= 0.5x reference',
     lambda b: b.get('ratio', 1e18) <= 0.5),
    ('BM_LaunchToFirstDrawnHomePage', 'launch to the drawn home page, less waits and peer', 'empty Qt Widgets window',
     '<= 2.5x reference + waits',
     lambda b: b.get('ratio', 1e18) <= 2.5),
    ('memory:BM_LaunchToFirstDrawnHomePage', 'peak memory at the home page', 'empty Qt Widgets window', '<= 2x reference',
     lambda b: b.get('memory_ratio', 1e18) <= 2.0),
    ('BM_KeystrokeToRepaintedOrderPage', 'order page keystroke, 5-level push / 100 ms', 'bare repaint of the page',
     '<= 2x reference', lambda b: b.get('ratio', 1e18) <= 2.0),
    ('BM_HoldingsFromThousandPositionsAndDeals', 'holdings from 1,000 positions + 1,000 deals', 'decode of the answers',
     '<= 16 ms (one frame)', lambda b: b.get('ours_us', 1e18) <= 16e3),
    ('BM_CodeSearchPerKeystroke', 'code search, a keystroke over 20,000 codes (mean, slowest)', 'LIKE scan of the table',
     '<= 0.3 ms a keystroke, slowest <= 1 ms',
     lambda b: b.get('ours_us', 1e18) <= 300 and b.get('slowest_us', 1e18) <= 1e3),
]

def merge_ok(b):
    # One indicator pass over the merged bars: the all-indicator time per bar, 2,790 bars.
    per_bar = found.get('BM_AllIndicators/2400', {}).get('ours_ns_per_bar')
    if per_bar is None or 'ref_us' not in b:
        return False
    return b['ours_us'] <= 3 * b['ref_us'] + per_bar * 31 * 90 / 1e3

UNIT = {'ns': 1.0, 'us': 1e3, 'ms': 1e6, 's': 1e9}

def ns(b):
    return b['real_time'] * UNIT[b.get('time_unit', 'ns')]

def rate(b):
    # Bytes a second of wall time (the time column), from the frame size.
    return b.get('frame_bytes', 0) / ns(b) * 1e9 if ns(b) > 0 else 0

def human(v):
    for u, s in (('s', 1e9), ('ms', 1e6), ('us', 1e3)):
        if v >= s:
            return '%.3g %s' % (v / s, u)
    return '%.3g ns' % v

table = [('benchmark', 'path', 'time', 'reference', 'ratio', 'aim', 'met')]
missing = 0
for name, what, refname, aim, ok in rows:
    memory = name.startswith('memory:')
    b = found.get(name[len('memory:'):] if memory else name)
    if memory and b and not b.get('error_occurred'):
        table.append((name[len('memory:'):], what, '%.0f MB' % b.get('home_peak_mb', 0),
                      '%s: %.0f MB' % (refname, b.get('empty_peak_mb', 0)), '%.2f' % b.get('memory_ratio', 0), aim, 'yes' if ok(b) else 'no'))
        continue
    if not b or b.get('error_occurred'):
        table.append((name, what, '-', refname, '-', aim, 'not run'))
        missing += 1
        continue
    t = human(ns(b))
    if 'ours_us' in b:
        t = human(b['ours_us'] * 1e3)
    if 'home_ms' in b:
        t = human(b['home_ms'] * 1e6)
        if 'waits_ms' in b:
            t += ' (%s of it prescribed waits, %s the peer\'s start)' % (human(b['waits_ms'] * 1e6),
                                                                      human(b.get('peer_start_ms', 0) * 1e6))
    if 'slowest_us' in b:
        t += ' (slowest keystroke %s)' % human(b['slowest_us'] * 1e3)
    if name == 'BM_DecodeTypicalAnswer':
        t += ' (%.0f MB/s)' % (rate(b) / 1024 / 1024)
    if 'ns_per_record' in b:
        t += ' (%s a record)' % human(b['ns_per_record'])
    ref = '%s: %s' % (refname, human(b['ref_ns'])) if 'ref_ns' in b else refname
    if 'ref_us' in b:
        ref = '%s: %s' % (refname, human(b['ref_us'] * 1e3))
    elif 'empty_window_ms' in b:
        ref = '%s: %s' % (refname, human(b['empty_window_ms'] * 1e6))
    elif name.startswith('BM_AllIndicators'):
        ref = refname + ': not built'
    ratio = '%.2f' % b['ratio'] if 'ratio' in b else '-'
    table.append((name, what, t, ref, ratio, aim, 'yes' if ok(b) else 'no'))

# The money-moving roads of the request lifecycle, one row per road and table row measured.
for road, what in (('BM_MoneyConfirmToWire/', 'money road: "确定" to the request on the wire'),
                   ('BM_MoneyAnswerToDrawnOutcome/', 'money road: answer to the drawn outcome')):
    for name in sorted(n for n in found if n.startswith(road)):
        b = found[name]
        if b.get('error_occurred'):
            table.append((name, what, '-', 'bare socket round trip', '-', 'beside the reference', 'not run'))
            missing += 1
            continue
        if road.startswith('BM_MoneyAnswerToDrawnOutcome'):
            aim, met = '<= 5x reference', 'yes' if b['ratio'] <= 5 else 'no'
        else:
            aim, met = 'beside the reference', '-'
        table.append((name, what, human(b['ours_us'] * 1e3), 'bare socket round trip: %s' % human(b['ref_ns']),
                      '%.2f' % b['ratio'], aim, met))
        rows.append((name, what, '', '', None))

named = {r[0][len('memory:'):] if r[0].startswith('memory:') else r[0] for r in rows}
for name in sorted(found):
    b = found[name]
    if name in named or 'ratio' not in b or b.get('error_occurred'):
        continue
    table.append((name, b.get('label', '')[:60], human(ns(b)), 'its own reference', '%.2f' % b['ratio'], '-', '-'))

w = [max(len(r[i]) for r in table) for i in range(len(table[0]))]
for i, r in enumerate(table):
    print(' | '.join(c.ljust(w[j]) for j, c in enumerate(r)).rstrip())
    if i == 0:
        print('-+-'.join('-' * x for x in w))
sys.exit(1 if missing else 0)
EOF
