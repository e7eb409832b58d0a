#!/usr/bin/env bash
# make web-run: the web build in its page, served by the local gateway beside the services.
#   web_run.sh WEB_DIR GATEWAY_PROGRAM
# Serves WEB_DIR under / on the test host of assets/config/services.json (127.0.0.1:PORT, or
# WEB_PORT), so the page, the game and the services share one origin and the page configuration's
# "TEST" deployment reaches this gateway. Its database, seeded with the shipped application's UUID
# and the test user, lives under build/web-run/. Runs until Ctrl-C.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${1:?usage: web_run.sh WEB_DIR GATEWAY_PROGRAM}
gateway=${2:?usage: web_run.sh WEB_DIR GATEWAY_PROGRAM}
state="$root/build/web-run"
db="$state/gateway.db"
log="$state/gateway.log"
test_user="tester"
test_password="dejiny-test"

if [[ ! -f "$web/index.html" || ! -f "$web/dejiny.js" ]]; then
    echo "no web build in $web (make web writes it)" >&2
    exit 1
fi
if [[ ! -x "$gateway" ]]; then
    echo "no gateway program at $gateway" >&2
    exit 1
fi
test_host=$(sed -n 's/.*"testHost"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$root/assets/config/services.json")
port=${WEB_PORT:-${test_host##*:}}
uuid=$(sed -n 's/.*"UUID"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$root/assets/config/application_config.json")
if [[ ! "$port" =~ ^[0-9]+$ ]]; then
    echo "no port: the test host of assets/config/services.json is '$test_host'; set WEB_PORT" >&2
    exit 1
fi
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "something already listens on 127.0.0.1:$port (a make run's gateway?); stop it or set WEB_PORT" >&2
    exit 1
fi

mkdir -p "$state"
chmod 700 "$state"
if ! printf '%s\n' "$test_password" | "$gateway" seed --db "$db" --user "$test_user" --password-stdin --uuid "$uuid" >/dev/null 2>>"$log"; then
    echo "the gateway's database could not be seeded (see $log)" >&2
    exit 1
fi

"$gateway" --port "$port" --db "$db" --static "$web" > "$state/gateway.out" 2>>"$log" &
pid=$!
stop() {
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
trap 'stop; echo; echo "stopped"; exit 0' INT TERM
for _ in $(seq 100); do
    grep -q "listening on" "$state/gateway.out" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q "listening on" "$state/gateway.out" 2>/dev/null; then
    echo "the local gateway did not start (see $log)" >&2
    stop
    exit 1
fi
if [[ "$port" != "${test_host##*:}" ]]; then
    echo "note: the game's services stay at $test_host; on this port only the page's own calls reach the gateway" >&2
fi
echo "Dějiny v kartách: http://127.0.0.1:$port/   (test user $test_user / $test_password; log $log; Ctrl-C stops)"
wait "$pid"
