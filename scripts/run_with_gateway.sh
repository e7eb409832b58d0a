#!/usr/bin/env bash
# make run: the game with the local gateway beside it.
#   run_with_gateway.sh BUILD_DIR [game arguments...]
# Starts dejiny-gateway in the background on the test host's port of assets/config/services.json,
# unless something already listens there, with its database under the build folder, seeded with
# the shipped application's UUID and the test account of assets/config/test_account.json; stops
# it when the game ends. Should the gateway not come up, the game still starts: its service calls
# then end as network errors.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: run_with_gateway.sh BUILD_DIR [game arguments...]}
shift
gateway="$build/tools/gateway/dejiny-gateway"
db_dir="$build/gateway"
db="$db_dir/gateway.db"
log="$db_dir/gateway.log"
# The test account the developer scenes sign in with, seeded from the same setting they read.
account="$root/assets/config/test_account.json"
test_user=$(sed -n 's/.*"user"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$account")
test_password=$(sed -n 's/.*"pass"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$account")

test_host=$(sed -n 's/.*"testHost"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$root/assets/config/services.json")
port=${test_host##*:}
uuid=$(sed -n 's/.*"UUID"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$root/assets/config/application_config.json")

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

pid=""
stop_gateway() {
    if [[ -n "$pid" ]]; then
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        echo "local gateway stopped"
    fi
}
trap stop_gateway EXIT

if [[ ! "$port" =~ ^[0-9]+$ || "${test_host%:*}" != "127.0.0.1" ]]; then
    echo "the test host of assets/config/services.json is not 127.0.0.1:PORT; no local gateway started" >&2
elif listening; then
    echo "something already listens on 127.0.0.1:$port; using it as the gateway"
elif [[ ! -x "$gateway" ]]; then
    echo "no gateway program at $gateway; the game starts without one" >&2
else
    mkdir -p "$db_dir"
    chmod 700 "$db_dir"
    if ! printf '%s\n' "$test_password" | "$gateway" seed --db "$db" --user "$test_user" --password-stdin --uuid "$uuid" >/dev/null 2>>"$log"; then
        echo "the gateway's database could not be seeded (see $log)" >&2
    fi
    "$gateway" --port "$port" --db "$db" >>"$log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        listening && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if listening; then
        echo "local gateway on 127.0.0.1:$port (user $test_user, log $log)"
    else
        echo "the local gateway did not start (see $log); the game starts without one" >&2
        stop_gateway
        pid=""
    fi
fi

"$build/dejiny" "$@"
