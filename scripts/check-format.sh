#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes of it (the style is
# .clang-format at the top), naming each difference. `clang-format -i FILE` fixes a file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(find core ui app tools tests bench -type f \( -name '*.h' -o -name '*.cpp' \) |
  sort)
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "Sources differ from the project's format: run clang-format -i on them." >&2
  exit 1
fi
