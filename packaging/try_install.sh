#!/usr/bin/env bash
# Installs the two packages `make deb` made on this machine (as root: it changes the system), then
#  - starts the game as its menu entry does, headless, to a screenshot of the home scene;
#  - starts the gateway as its unit does: with systemctl where systemd runs, else the unit's
#    ExecStart as the unit's user, in its state folder, without new privileges or capabilities;
#    with the port in /etc/dejiny-gateway/gateway.conf changed, as an administrator would;
#  - seeds an account and signs in with it over HTTP on that port;
# then purges both and lists what is left beside what was there before (only the gateway's data
# and its system user should be; this script removes them too, as its own).
#   sudo bash packaging/try_install.sh [PACKAGES_FOLDER] [PORT] [SCREENSHOT.png]
set -euo pipefail
folder=${1:-build/package/packages}
port=${2:-18537}
shot=${3:-$(mktemp -d)/installed-home.png}
[ "$(id -u)" -eq 0 ] || { echo "try_install: run it as root" >&2; exit 1; }
getent passwd dejiny-gateway >/dev/null && { echo "try_install: a dejiny-gateway user exists already" >&2; exit 1; }
[ -e /var/lib/dejiny-gateway ] && { echo "try_install: /var/lib/dejiny-gateway exists already" >&2; exit 1; }
work=$(mktemp -d)
snapshot() {
  find /usr /etc /var /lib /opt /srv -xdev \( -path /var/cache -o -path /var/log -o -path /var/lib/dpkg \
    -o -path /var/lib/apt -o -path /var/tmp \) -prune -o -print 2>/dev/null | sort
}
snapshot >"$work/before"

echo "== apt install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 \
  "$(realpath "$folder"/dejiny_*.deb)" "$(realpath "$folder"/dejiny-gateway_*.deb)" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; exit 1; }

echo "== the menu entry"
exec_line=$(grep '^Exec=' /usr/share/applications/cz.halvorn.Dejiny.desktop)
read -r -a command <<<"${exec_line#Exec=}"
(cd / && XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  "${command[@]}" --headless --seconds 4 --screenshot "$shot" 2>&1 | grep -v "Secret Service" || true)
[ -s "$shot" ] || { echo "try_install: the game left no screenshot" >&2; exit 1; }
echo "screenshot: $shot"

echo "== the gateway as its unit starts it, on port $port"
sed -i "s/^port = .*/port = $port/" /etc/dejiny-gateway/gateway.conf
gateway_pid=
if [ -d /run/systemd/system ]; then
  systemctl restart dejiny-gateway
else
  unit=/lib/systemd/system/dejiny-gateway.service
  user=$(sed -n 's/^User=//p' "$unit")
  state=$(sed -n 's/^StateDirectory=//p' "$unit")
  read -r -a start <<<"$(sed -n 's/^ExecStart=//p' "$unit")"
  install -d -o "$user" -g "$user" -m 0700 "/var/lib/$state"
  (cd / && umask 0077 && exec setpriv --reuid="$user" --regid="$user" --init-groups --no-new-privs \
    --inh-caps=-all --bounding-set=-all "${start[@]}" >"$work/gateway.out" 2>"$work/gateway.err") &
  gateway_pid=$!
fi
for _ in $(seq 100); do
  curl -s -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done
printf '%s\n' 'zkusebni-heslo' | runuser -u dejiny-gateway -- dejiny-gateway seed \
  --db /var/lib/dejiny-gateway/gateway.db --user zkouska --password-stdin >"$work/seed.out"
uuid=$(tail -n 1 "$work/seed.out")
envelope() { printf '{"version":3,"headers":[],"bodies":[{"targetURI":"%s","responseURI":"/1","data":[%s]}]}' "$1" "$2"; }
post() { curl -s -X POST -H 'Content-Type: application/json' --data "$1" "http://127.0.0.1:$port/rest/Token/amfJson"; }
token=$(post "$(envelope createToken "{\"appUuid\":\"$uuid\"}")" |
  python3 -c 'import sys, json; print(json.load(sys.stdin)["bodies"][0]["data"][0]["flashvars"]["token"])')
answer=$(post "$(envelope login "{\"token\":\"$token\",\"login\":\"zkouska\",\"password\":\"zkusebni-heslo\"}")")
echo "login on port $port: $answer"
grep -q '"status":"ok"' <<<"$answer" || { echo "try_install: the sign-in failed" >&2; exit 1; }
if [ -n "$gateway_pid" ]; then
  kill -TERM "$gateway_pid"
  wait "$gateway_pid" || true
  echo "gateway log:"
  cat "$work/gateway.out" "$work/gateway.err"
else
  journalctl -u dejiny-gateway --no-pager -n 5 || true
fi

echo "== purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=600 dejiny dejiny-gateway >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; exit 1; }
snapshot >"$work/after"
left=$(comm -13 "$work/before" "$work/after")
echo "left behind:"
echo "${left:-  (nothing)}"
getent passwd dejiny-gateway >/dev/null && echo "and the system user dejiny-gateway"
unexpected=$(grep -v '^/var/lib/dejiny-gateway' <<<"$left" || true)
rm -rf /var/lib/dejiny-gateway
deluser --system --quiet dejiny-gateway || true
rm -rf "$work"
[ -z "$unexpected" ] || { echo "try_install: files left that are not the gateway's data" >&2; exit 1; }
echo "try_install: installed, started, served, purged; only the gateway's data and user were left (now removed)"
