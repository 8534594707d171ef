#!/usr/bin/env bash
# Remakes the corpus of cleared replays in tests/corpus/ and the three demo
# replays in assets/demos/ with the search pilot, one game per core at a
# time, and then their traces. Run it on purpose when play has changed, and
# say why in the commit.
#   tools/demogen/remake-corpus.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-$(nproc)}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target demogen replaycheck -j"$jobs" >/dev/null
mkdir -p tests/corpus assets/demos
rm -f tests/corpus/*
start=$(date +%s)
# The game reads its data files from the build's game folder.
# It also picks the three demos among the cleared missions.
root=$PWD
(cd build/game && ../demogen corpus "$root/tests/corpus" "$root/assets/demos" "$jobs")
echo "remake-corpus: $(( $(date +%s) - start )) s"
# Every replay made gets its trace (tests/tests.cmake checks them).
tools/replaycheck/remake-traces.sh "$jobs"
