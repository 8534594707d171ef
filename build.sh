#!/usr/bin/env bash
# Sets everything up (Debian packages, build, free asset set), then plays or tests.
#   ./build.sh play    build and start the game
#   ./build.sh test    build and run the tests
#   ./build.sh         build only
# VELKARI_JOBS=N sets how many jobs the build and the tests run at once
# (default: one per core), for shared machines.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make pkg-config googletest libgtest-dev
  libsdl2-dev libsdl2-ttf-dev fonts-ipafont-gothic libpng-dev libjpeg-dev
  libvorbis-dev libogg-dev libcairo2-dev fonts-dejavu-core espeak-ng libespeak-ng-dev)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

usage() { echo "usage: [VELKARI_JOBS=N] $0 [play|test]   (N: build and test jobs at once)"; }
case "${1:-}" in
  play|test|"") ;;
  -h|--help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac

BUILD=${VELKARI_BUILD_DIR:-build}
JOBS=${VELKARI_JOBS:-$(nproc)}
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "VELKARI_JOBS must be a number of jobs, 1 or more (got \"$JOBS\")" >&2
  exit 2
fi
install_packages
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$JOBS"

case "${1:-}" in
  play) cd "$BUILD/game" && exec ./zolve64 ;;
  test) cd "$BUILD" && exec ctest --output-on-failure -j"$JOBS" ;;
esac
