#!/usr/bin/env bash
# Builds the release benchmarks of the hot paths and prints one table: each measured
# path with its time, the reference measured in the same run, the ratio of the two and
# the aim it is held to. Usage: scripts/bench.sh [--no-build]
# Each benchmark runs AX_BENCH_REPETITIONS times (default 5) and its fastest run is
# shown, with the reference measured in that run: on a machine shared with builds the
# fastest run is the one least disturbed.
# Environment: AX_BENCH_CPUS (cores to pin to, default 2-7), AX_BENCH_MIN_TIME (0.3),
# AX_BENCH_BUILD (the release build directory, default build/release).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${AX_BENCH_BUILD:-build/release}
cpus=${AX_BENCH_CPUS:-2-7}
min_time=${AX_BENCH_MIN_TIME:-0.3}
repetitions=${AX_BENCH_REPETITIONS:-5}
pin() { if command -v taskset >/dev/null && taskset -c "$cpus" true 2>/dev/null; then taskset -c "$cpus" "$@"; else "$@"; fi; }

if [ "${1:-}" != "--no-build" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAX_TEST_SUITES=none \
    -DAX_BUILD_TESTS=OFF -DAX_BUILD_BENCH=ON >/dev/null || exit 1
  pin ninja -C "$build" -j "${AX_BENCH_JOBS:-2}" ax_bench_codec ax_bench_quote ax_bench_autopush \
    ax_bench_transport ax_bench_config_xml >/dev/null || { echo "build failed" >&2; exit 1; }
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

python3 - "$out" <<'EOF'
import json, os, sys

d = sys.argv[1]
found = {}
for f in os.listdir(d):
    if f.endswith('.json'):
        try:
            for b in json.load(open(os.path.join(d, f))).get('benchmarks', []):
                if b.get('run_type', 'iteration') != 'iteration':
                    continue  # mean, median, stddev rows
                name = b.get('run_name', b['name'])
                if name not in found or b['real_time'] < found[name]['real_time']:
                    found[name] = b
        except (ValueError, OSError):
            pass

# MB and GB are 2^20 and 2^30 bytes, as in the figures the aims came with.
GIB = 1024.0 ** 3
# name, what it is, reference, aim text, test on the result (b: the benchmark's JSON)
rows = [
    ('BM_DecodeTypicalAnswer', '2 KB answer decoded (tags + dataset)', 'copy of the bytes', '>= 1 GB/s',
     lambda b: rate(b) >= GIB),
    ('BM_DecodeMixedPush500', '500-item mixed-market push decoded', 'copy of the bytes', '<= 0.3 us a record',
     lambda b: b.get('ns_per_record', 1e18) <= 300),
    ('BM_DecodeSnapshot1000', '1,000-code realtime snapshot decoded', 'copy of the bytes', '<= 0.3 ms',
     lambda b: ns(b) <= 300e3),
    ('BM_PushFanOutToPages', '500-record push to 50 pages x 200 codes', 'one plain listener', '<= 2x reference',
     lambda b: b.get('ratio', 1e18) <= 2.0),
    ('BM_FormatMillionPrices', 'one million prices formatted', 'snprintf', '<= 0.5x reference',
     lambda b: b.get('ratio', 1e18) <= 0.5),
    ('BM_RoundTripTcp', 'request round trip, loopback TCP', 'bare socket echo', '<= 1.3x reference',
     lambda b: b.get('ratio', 1e18) <= 1.3),
    ('BM_RoundTripTls', 'request round trip, loopback TLS', 'bare socket echo', '<= 1.6x reference',
     lambda b: b.get('ratio', 1e18) <= 1.6),
    ('BM_RegistryTree_Plain/1000', '1,000-entry registry XML loaded', 'QXmlStreamReader alone', '<= 1.3x reference',
     lambda b: b.get('ratio', 1e18) <= 1.3),
]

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
    b = found.get(name)
    if not b or b.get('error_occurred'):
        table.append((name, what, '-', refname, '-', aim, 'not run'))
        missing += 1
        continue
    t = human(ns(b))
    if name == 'BM_DecodeTypicalAnswer':
        t += ' (%.0f MB/s)' % (rate(b) / 1024 / 1024)
    if 'ns_per_record' in b:
        t += ' (%s a record)' % human(b['ns_per_record'])
    ref = '%s: %s' % (refname, human(b['ref_ns'])) if 'ref_ns' in b else refname
    ratio = '%.2f' % b['ratio'] if 'ratio' in b else '-'
    table.append((name, what, t, ref, ratio, aim, 'yes' if ok(b) else 'no'))

w = [max(len(r[i]) for r in table) for i in range(len(table[0]))]
for i, r in enumerate(table):
    print(' | '.join(c.ljust(w[j]) for j, c in enumerate(r)).rstrip())
    if i == 0:
        print('-+-'.join('-' * x for x in w))
sys.exit(1 if missing else 0)
EOF
