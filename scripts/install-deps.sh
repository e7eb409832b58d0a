#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; skips what is present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libstb-dev nlohmann-json3-dev libglm-dev libtweeny-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-sil-andika librsvg2-bin espeak-ng sox libsox-fmt-all
  xvfb xauth time clang-format clang-tidy
  libcurl4-openssl-dev
  libcpp-httplib-dev
  openssl
  gnome-keyring libsecret-tools dbus-daemon dbus-user-session libsecret-1-dev libsodium-dev
  clang  # the fuzz build (make fuzz)
  # the local gateway (tools/gateway): HTTP server, its database, password hashing and random tokens
  libcpp-httplib-dev libsqlite3-dev libsodium-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); elif command -v sudo >/dev/null; then sudo_cmd=(sudo); else
  echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2; exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt-get (an unattended upgrade, a second build) may hold the package lock: wait for it
# rather than fail at once.
lock_wait=${DEJINY_APT_LOCK_WAIT:-600}
apt_options=(-o "DPkg::Lock::Timeout=${lock_wait}")
"${sudo_cmd[@]}" apt-get "${apt_options[@]}" update -qq || true
if ! "${sudo_cmd[@]}" apt-get "${apt_options[@]}" install -y -qq "${missing[@]}"; then
  echo "error: could not install: ${missing[*]}" >&2
  echo "(if another package manager held the lock for more than ${lock_wait} s, wait for it and run this again)" >&2
  exit 1
fi
