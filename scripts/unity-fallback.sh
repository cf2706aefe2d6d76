#!/usr/bin/env bash
# scripts/unity-fallback.sh <build log>: after a unity build failed, the libraries whose
# batches did not compile, and the sources the errors were reported in (to be listed in
# cmake/AxUnitySkip.txt), as lines "library <target>" and "source <path from the checkout>".
# Exits non-zero when no batch failed: the failure is elsewhere.
set -uo pipefail
log=$1
root=$(cd "$(dirname "$0")/.." && pwd)
awk -v root="$root/" '
  /^FAILED: .*\/Unity\/unity_[0-9]+_cxx\.cxx\.o/ {
    inbatch = 1; lib = $2; sub(/\.dir\/Unity\/.*/, "", lib); sub(/.*\/CMakeFiles\//, "", lib)
    print "library " lib; found = 1; next
  }
  /^FAILED: / || /^\[[0-9]+\/[0-9]+\] / { inbatch = 0; next }
  inbatch && /^\/[^:]+\.(cpp|cc|cxx):[0-9]+:[0-9]+: (fatal )?error/ {
    f = substr($0, 1, index($0, ":") - 1); sub(root, "", f); print "source " f
  }
  END { exit found ? 0 : 1 }
' "$log" | sort -u
