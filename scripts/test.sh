#!/usr/bin/env bash
# Builds the project and runs every test; widget tests run offscreen. By default (what CI runs)
# compiler warnings are errors and the whole suite runs a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer, built in build-asan/ (without the manual's pictures, which the normal
# build takes).
#   --quick   only the normal build and one run of the suite.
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

bash "$root/scripts/build.sh" "$root/build" -DORVANE_WERROR=$werror -DORVANE_SANITIZE=OFF
run_suite "$root/build"

if [[ $sanitize == ON ]]; then
  bash "$root/scripts/build.sh" "$root/build-asan" -DORVANE_WERROR=ON -DORVANE_SANITIZE=ON \
    -DORVANE_BUILD_BENCH=OFF -DORVANE_MANUAL_SCREENSHOTS=OFF
  # A finding ends the test program with an error.
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_suite "$root/build-asan"
fi
