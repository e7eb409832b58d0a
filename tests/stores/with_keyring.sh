#!/usr/bin/env bash
# Runs the keyring cases of the store tests against a real Secret Service: gnome-keyring, started
# headless on a private session bus (dbus-run-session) with a keyring of its own in a throw-away
# home folder, so that no desktop's keyring is read or written. The bus, and with it the
# keyring daemon, ends when the tests do.
#   with_keyring.sh STORE_TESTS_BINARY [gtest arguments...]
set -euo pipefail
binary=${1:?usage: with_keyring.sh STORE_TESTS_BINARY [gtest arguments...]}
shift
for tool in dbus-run-session gnome-keyring-daemon secret-tool; do
    command -v "$tool" >/dev/null || {
        echo "with_keyring.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dejiny-keyring.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export DEJINY_KEYRING_TESTS=1
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY

# The daemon quits when the bus it serves goes away.
dbus-run-session -- bash -c '
    set -euo pipefail
    echo -n test-unlock | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    status=0
    "$@" --gtest_filter="Keyring*" || status=$?
    exit $status
' with_keyring "$binary" "$@"
