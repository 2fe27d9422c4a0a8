#!/usr/bin/env bash
# Checks the sources' format, builds the project and runs every test; widget tests run offscreen.
# By default (what CI runs) compiler warnings are errors, clang-tidy's checks run over the build,
# and the whole suite runs a second time under AddressSanitizer and UndefinedBehaviorSanitizer,
# built in build-asan/ (without the manual's pictures, which the normal build takes).
#   --quick   only the format check, the normal build and one run of the suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
werror=ON
sanitize=ON
case "${1:-}" in
  --quick)
    werror=OFF
    sanitize=OFF
    ;;
  "") ;;
  *)
    echo "usage: $0 [--quick]" >&2
    exit 2
    ;;
esac
export QT_QPA_PLATFORM=offscreen

run_suite() {
  (cd "$1" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
}

# The format check needs clang-format before the build installs what is missing.
bash "$root/scripts/setup.sh"
bash "$root/scripts/check-format.sh"
bash "$root/scripts/build.sh" "$root/build" -DORVANE_WERROR=$werror -DORVANE_SANITIZE=OFF
if [[ $werror == ON ]]; then
  bash "$root/scripts/check-tidy.sh" "$root/build"
fi
run_suite "$root/build"

if [[ $sanitize == ON ]]; then
  bash "$root/scripts/build.sh" "$root/build-asan" -DORVANE_WERROR=ON -DORVANE_SANITIZE=ON \
    -DORVANE_BUILD_BENCH=OFF -DORVANE_MANUAL_SCREENSHOTS=OFF
  # A finding ends the test program with an error.
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_suite "$root/build-asan"
fi
