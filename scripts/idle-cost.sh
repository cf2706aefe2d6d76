#!/usr/bin/env bash
# The client's idle cost in a window on Xvfb against the run command's test peer: its CPU
# use (the client and the web engine's processes it started) over a measured span on the
# home page, on a stock page with pushes and on the trade home, beside an empty Qt Widgets
# window of the same size in the same run; and its resident memory at the home page beside
# the empty window's. Each page is left alone for a settling span first (the second minute
# after launch is the first measured on the home page).
# Usage: scripts/idle-cost.sh [--no-build]
# Environment: AX_IDLE_DISPLAY (default :46; an X server already there is used, else Xvfb is
# started on it), AX_IDLE_SECONDS (the measured span per page, 60), AX_IDLE_SETTLE (the
# settling span, 60), AX_IDLE_BUILD (the release build, build/release), AX_IDLE_SHOTS (a
# folder for a picture of each page measured, to check that the walk reached it).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${AX_IDLE_BUILD:-build/release}
display=${AX_IDLE_DISPLAY:-:46}
span=${AX_IDLE_SECONDS:-60}
settle=${AX_IDLE_SETTLE:-60}
shots=${AX_IDLE_SHOTS:-}
if [ "${1:-}" != "--no-build" ]; then
  cmake --build "$build" -j "${AX_BUILD_JOBS:-4}" --target axclient axpeer ax-empty-window >/dev/null || exit 1
fi
for tool in xdotool Xvfb; do
  command -v $tool >/dev/null || { echo "idle-cost: $tool is needed" >&2; exit 1; }
done
export DISPLAY=$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT
if ! xdpyinfo >/dev/null 2>&1 && ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

# The process and every process below it (the web engine's helpers).
tree() {
  local all=("$1") i=0
  while [ $i -lt ${#all[@]} ]; do
    for c in $(cat /proc/"${all[$i]}"/task/*/children 2>/dev/null); do all+=("$c"); done
    i=$((i + 1))
  done
  echo "${all[@]}"
}
# CPU clock ticks used so far by a process tree (user and system).
ticks() {
  local sum=0
  for p in $(tree "$1"); do
    # Fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    local s
    s=$(sed 's/^.*) //' /proc/"$p"/stat 2>/dev/null) || continue
    set -- $s
    sum=$((sum + ${12} + ${13}))
  done
  echo $sum
}
# Resident memory in KiB of one process, and of its tree.
rss() { awk '/^VmRSS:/ {print $2}' /proc/"$1"/status 2>/dev/null || echo 0; }
rss_tree() { local sum=0; for p in $(tree "$1"); do sum=$((sum + $(rss "$p"))); done; echo $sum; }
hz=$(getconf CLK_TCK)

# The empty window and the client start together; both are measured over the same spans.
"$build/tools/emptywindow/ax-empty-window" &
empty=$!
pids+=($empty)

data=$(mktemp -d)
source scripts/test-peer.sh
start_test_peer "$build/tools/peer/axpeer" "$data" || exit 1
pids+=($peer_pid)
# As the run command starts it (scripts/run.sh), in a data folder of its own.
"$build/src/app/axclient" --data "$data" \
  "${client_settings[@]}" \
  --loopback-network >/dev/null 2>&1 &
client=$!
pids+=($client)

# The client's window: its top left corner on the screen, to tap points of the page.
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --pid $client --onlyvisible 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "idle-cost: the client showed no window" >&2; exit 1; }
tap() { # x y in the window's points
  xdotool mousemove --window "$win" "$1" "$2" click 1
}

measure() { # <page name>
  sleep "$settle"
  local c0 e0 c1 e1
  c0=$(ticks $client); e0=$(ticks $empty)
  sleep "$span"
  c1=$(ticks $client); e1=$(ticks $empty)
  [ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/$(echo "$1" | tr ' ' '-').png" 2>/dev/null
  awk -v n="$1" -v c=$((c1 - c0)) -v e=$((e1 - e0)) -v hz="$hz" -v s="$span" \
    'BEGIN { printf "| %s | %.2f %% | %.2f %% |\n", n, 100 * c / hz / s, 100 * e / hz / s }'
}

echo "| page, after ${settle} s, over ${span} s | client (with its web engine processes) | empty Qt window |"
echo "| --- | --- | --- |"
# The home's notice of the day is closed first, as a customer does.
sleep 10
tap 160 380
measure "home page"
home_rss=$(rss $client); home_tree=$(rss_tree $client); empty_rss=$(rss $empty)
# The first of the home's index tiles (a stock page with its pushes), then back and the
# trade tab of the bar below.
tap 60 200
measure "stock page with pushes"
tap 25 42
sleep 2
tap 223 545
measure "trade home"
awk -v a="$home_rss" -v t="$home_tree" -v e="$empty_rss" \
  'BEGIN { printf "\nresident memory at the home page: client %.1f MiB (with its web engine processes %.1f MiB), empty Qt window %.1f MiB: %.2f of it (aim: 2.5)\n", a / 1024, t / 1024, e / 1024, (e > 0 ? a / e : 0) }'
rm -rf "$data" "$peer_out"
