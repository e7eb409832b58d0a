#!/usr/bin/env bash
# The gateway's systemd unit and its config file, as the package ships them:
#  - systemd-analyze verify finds nothing to say about the unit (it exits 0 even for an unknown key
#    or a value it cannot parse, so anything it prints is a fault); skipped (77) without it;
#  - the gateway started with the unit's own options and the shipped config file serves (a setting
#    it does not know, or a value out of range, would stop the service at every start).
#   unit_check.sh UNIT CONFIG GATEWAY
set -euo pipefail
unit=$1 config=$2 gateway=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/dejiny-unit.XXXXXX")
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec_line=$(grep '^ExecStart=' "$unit")
read -r -a command <<<"${exec_line#ExecStart=}"
case " ${command[*]} " in
  *" --config "*" --db "*) ;;
  *) echo "the unit does not start the gateway with --config and --db: $exec_line" >&2; exit 1 ;;
esac

# The unit's own options, with the shipped config file in place of /etc's and the database in a
# folder of this run, and any free port (the command line wins over the file: 18437 may be busy here).
args=()
for ((i = 1; i < ${#command[@]}; i++)); do
  case "${command[i]}" in
    --config) args+=(--config "$config"); i=$((i + 1)) ;;
    --db) args+=(--db "$work/gateway.db"); i=$((i + 1)) ;;
    *) args+=("${command[i]}") ;;
  esac
done
"$gateway" "${args[@]}" --port 0 >"$work/out" 2>"$work/err" &
pid=$!
for _ in $(seq 300); do
  grep -q '^listening on 127.0.0.1:[0-9]' "$work/out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^listening on 127.0.0.1:[0-9]' "$work/out"; then
  echo "the gateway did not serve with the unit's options and the shipped config:" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
fi

if ! command -v systemd-analyze >/dev/null; then
  echo "systemd-analyze is not installed: the unit itself is not verified" >&2
  exit 77
fi
# verify looks for the program the unit starts: the built one stands in for the installed one.
sed "s|^ExecStart=[^ ]*|ExecStart=$gateway|" "$unit" >"$work/dejiny-gateway.service"
said=$(systemd-analyze verify --man=no "$work/dejiny-gateway.service" 2>&1) || { echo "$said" >&2; exit 1; }
if [ -n "$said" ]; then
  echo "systemd-analyze verify has something to say about the unit:" >&2
  echo "$said" >&2
  exit 1
fi
