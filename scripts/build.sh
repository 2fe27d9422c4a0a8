#!/usr/bin/env bash
# Configures and builds the project, Release with debug info, into build/ or into the folder given
# first; any further arguments are CMake options (scripts/test.sh passes its checks this way).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build"
if (($#)); then
  dir=$1
  shift
fi
bash "$root/scripts/setup.sh"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_BENCH=ON)
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja "${options[@]}" "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
