#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the product's and the tools' C++ sources that
# the build in BUILD_DIR compiles (its compile_commands.json), on all cores; any finding fails.
# The tests and benchmarks are left out: they double the time (about 8 minutes instead of 4 on
# two cores), and what they do wrong shows when they run.
#   check-tidy.sh [BUILD_DIR]     BUILD_DIR defaults to build/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
if [[ ! -f $build/compile_commands.json ]]; then
  echo "$build/compile_commands.json is missing: configure the build first" >&2
  exit 1
fi
# Only the project's own sources, not what the build generates (moc, resources).
escaped=$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')
# The compiler's warnings are the build's business; -Werror would turn clang's own, which differ
# from GCC's, into errors here.
run-clang-tidy -quiet -j "$(nproc)" -p "$build" -extra-arg=-Wno-everything \
  "^$escaped/(core|ui|app|tools)/" >"$build/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build/clang-tidy.log" | sort -u >&2 || true
  echo "clang-tidy found the above (whole output in $build/clang-tidy.log)." >&2
  exit 1
}
