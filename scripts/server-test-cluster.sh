#!/usr/bin/env bash
# A private, throw-away PostgreSQL cluster for the tests: its data in DIR/data, its log in
# DIR/server.log, reachable only through a Unix socket in SOCKET_DIR (no TCP port is opened), the
# superuser USER trusted on that socket. Run as root (as CI does), the server runs as "nobody",
# since PostgreSQL refuses to run as root.
#   server-test-cluster.sh start DIR SOCKET_DIR PORT USER   stops and wipes a cluster left
#                                                           behind by an interrupted run, then
#                                                           makes a new one
#   server-test-cluster.sh stop DIR SOCKET_DIR              stops it and removes its data
set -euo pipefail

usage() {
  echo "usage: $0 start DIR SOCKET_DIR PORT USER | stop DIR SOCKET_DIR" >&2
  exit 2
}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [[ -z $bindir || ! -x $bindir/initdb ]]; then
  echo "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb):" \
    "run scripts/setup.sh" >&2
  exit 1
fi

server_user=
as_server() {
  if [[ -n $server_user ]]; then
    runuser -u "$server_user" -- "$@"
  else
    "$@"
  fi
}
if [[ $(id -u) -eq 0 ]]; then
  server_user=nobody
fi

# Stops whatever server still runs on DIR/data and removes the folder.
wipe() {
  local data=$1/data
  if [[ -f $data/postmaster.pid ]]; then
    as_server "$bindir/pg_ctl" stop -D "$data" -m immediate -w -t 30 >/dev/null 2>&1 || true
  fi
  rm -rf "$data"
}

# Lets the server's user walk down to folder: the folders above it that do not let it pass get
# search permission for others (not read), and those are named.
open_path_to() {
  local dir
  dir=$(dirname "$1")
  while [[ $dir == /?* ]]; do
    if ! runuser -u "$server_user" -- test -x "$dir"; then
      chmod o+x "$dir"
      echo "server-test-cluster: gave others search permission on $dir" >&2
    fi
    dir=$(dirname "$dir")
  done
}

case "${1:-}" in
  start)
    (($# == 5)) || usage
    dir=$2
    socket_dir=$3
    port=$4
    user=$5
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    wipe "$dir"
    rm -rf "$socket_dir"
    mkdir -p "$dir/data" "$socket_dir"
    socket_dir=$(cd "$socket_dir" && pwd)
    chmod 700 "$dir/data" "$socket_dir"
    : >"$dir/server.log"
    if [[ -n $server_user ]]; then
      chown "$server_user" "$dir/data" "$socket_dir" "$dir/server.log"
      open_path_to "$dir/data"
      open_path_to "$socket_dir"
    fi
    as_server "$bindir/initdb" --pgdata="$dir/data" --username="$user" --auth=trust \
      --encoding=UTF8 --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 || {
      cat "$dir/initdb.log" >&2
      exit 1
    }
    # Only the socket; durability is not wanted from a cluster thrown away after the run.
    cat >>"$dir/data/postgresql.conf" <<EOF
listen_addresses = ''
port = $port
unix_socket_directories = '$socket_dir'
max_connections = 60
shared_buffers = 32MB
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
    if ! as_server "$bindir/pg_ctl" start -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      >/dev/null; then
      cat "$dir/server.log" >&2
      exit 1
    fi
    echo "server-test-cluster: running on $socket_dir, port $port"
    ;;
  stop)
    (($# == 3)) || usage
    if [[ -d $2 ]]; then
      dir=$(cd "$2" && pwd)
      if [[ -f $dir/data/postmaster.pid ]]; then
        as_server "$bindir/pg_ctl" stop -D "$dir/data" -m fast -w -t 60 >/dev/null
      fi
      rm -rf "$dir/data"
    fi
    rm -rf "$3"
    ;;
  *) usage ;;
esac
