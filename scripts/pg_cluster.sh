#!/usr/bin/env bash
# A throw-away PostgreSQL 15 cluster for the tests: created in DIR, listening only on a Unix socket
# inside DIR, trusting local connections, fast and unsafe (no fsync): it never holds real data.
#
#   scripts/pg_cluster.sh start DIR [PORT]  creates and starts it; prints its connection string.
#                                           With PORT it listens on 127.0.0.1:PORT too and keeps
#                                           the server's durable defaults, as a restaurant's
#                                           server runs (benchmarks).
#   scripts/pg_cluster.sh restart DIR       restarts it abruptly (pg_ctl restart -m immediate): every
#                                           server process ends at once, as in a crash, and the
#                                           server recovers from its write-ahead log at start
#   scripts/pg_cluster.sh stop DIR          stops it and removes DIR
#
# PostgreSQL refuses to run as root: as root the cluster belongs to the `postgres` account (made
# by the postgresql-15 package), and DIR is handed to it.
set -euo pipefail

bin=/usr/lib/postgresql/15/bin
port=5432  # the socket file lives in DIR, so no other server shares its name
listen="''"
speed="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"

usage() {
    echo "usage: $0 start|restart|stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || [ $# -eq 3 ] || usage
action=$1
dir=$(realpath -m "$2")
if [ $# -eq 3 ]; then
    port=$3
    listen=127.0.0.1
    speed=""
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi

case "$action" in
start)
    [ -x "$bin/initdb" ] || { echo "$0: PostgreSQL 15 is not installed ($bin)" >&2; exit 1; }
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres: "$dir"
        # The socket directory must be reachable through every parent.
        chmod o+x "$(dirname "$dir")"
    fi
    "${as_owner[@]}" "$bin/initdb" -D "$dir/data" --auth=trust --encoding=UTF8 --locale=C.UTF-8 \
        -U postgres >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir -p $port -c listen_addresses=$listen $speed -c max_connections=200" \
        start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    echo "postgresql:///postgres?host=$dir&port=$port&user=postgres"
    ;;
restart)
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -m immediate -w -t 60 \
        restart >/dev/null || { tail -20 "$dir/server.log" >&2; exit 1; }
    ;;
stop)
    if [ -d "$dir/data" ]; then
        "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    fi
    rm -rf "$dir"
    ;;
*)
    usage
    ;;
esac
