#!/usr/bin/env bash
# Runs bench_server against a private PostgreSQL cluster of its own
# (scripts/server-test-cluster.sh), made as durable as a hotel's server (fsync, full pages and
# synchronous commits on, as the file syncs its commits too), and stops and removes the cluster
# when it ends, also on failure.
#   bench-server.sh [BUILD_DIR] [benchmark options...]     BUILD_DIR defaults to build/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if (($#)) && [[ $1 != -* ]]; then
  build=$1
  shift
fi
build=$(cd "$build" && pwd)
program=$build/bench/bench_server
if [[ ! -x $program ]]; then
  echo "$program is missing: build it first (bash scripts/build.sh)" >&2
  exit 1
fi
dir=$build/bench-pg
socket_dir=$dir/run
port=5433
user=orvane
# A Unix socket's path has at most 107 characters.
if ((${#socket_dir} + 16 > 107)); then
  socket_dir=/tmp/orvane-bench-pg-$(echo "$build" | md5sum | cut -c1-12)
fi
cluster=$root/scripts/server-test-cluster.sh
trap 'bash "$cluster" stop "$dir" "$socket_dir"' EXIT
trap 'exit 130' INT TERM
bash "$cluster" start "$dir" "$socket_dir" "$port" "$user"
psql -X -q -h "$socket_dir" -p "$port" -U "$user" -d postgres \
  -c "Alter System Set fsync = on" -c "Alter System Set full_page_writes = on" \
  -c "Alter System Set synchronous_commit = on" -c "Select pg_reload_conf()" >/dev/null
ORVANE_TEST_PG_HOST=$socket_dir ORVANE_TEST_PG_PORT=$port ORVANE_TEST_PG_USER=$user \
  "$program" "$@"
