#!/usr/bin/env bash
# Builds Orvane Front Desk and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
exec "$root/build/app/orvane-frontdesk"
