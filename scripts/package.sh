#!/usr/bin/env bash
# Builds the program (scripts/build.sh, into build/ or the folder given), makes its Debian package
# there with CPack, whose dependencies dpkg-shlibdeps computes from the libraries it links, and
# checks the package with lintian: any lintian error fails the script. Prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="${1:-$root/build}"
bash "$root/scripts/build.sh" "$dir" -DORVANE_WERROR=ON
rm -f "$dir"/orvane-frontdesk_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/orvane-frontdesk_*.deb)
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" >&2
echo "$deb"
