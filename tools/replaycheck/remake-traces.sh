#!/usr/bin/env bash
# Remakes the trace beside every corpus replay and demo (FILE.trace beside
# FILE.rpy) from its playback; a file that does not play back exactly gets
# none and fails the run. Run it on purpose only: after remaking the corpus,
# or when a change is meant to alter play, the sounds asked for or the
# drawing of play, and say why in the commit. Files given: only those.
#   tools/replaycheck/remake-traces.sh [JOBS] [FILE...]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-$(nproc)}
[ $# -gt 0 ] && shift
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target replaycheck -j"$jobs" >/dev/null
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  shopt -s nullglob
  files=(tests/corpus/*.rpy assets/demos/*.rpy)
  # A trace whose replay is gone goes with it.
  for trace in tests/corpus/*.trace assets/demos/*.trace; do
    [ -e "${trace%.trace}.rpy" ] || rm -f "$trace"
  done
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 1 build/replaycheck --trace >"$log" 2>&1 || status=$?
grep -v -e ': ok$' "$log" | sort || true
[ $status -eq 0 ] || { echo "remake-traces: a file above does not play back exactly; its trace is not made"; exit 1; }
echo "remake-traces: $(grep -c 'trace written' "$log") traces"
