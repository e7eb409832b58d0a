#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; skips what is present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libstb-dev nlohmann-json3-dev libglm-dev libtweeny-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-sil-andika librsvg2-bin espeak-ng sox libsox-fmt-all
  xvfb xauth xdotool time clang-format clang-tidy
  lintian appstream desktop-file-utils  # make deb checks its packages, menu entry and AppStream record
  libcurl4-openssl-dev
  libcpp-httplib-dev
  openssl
  gnome-keyring libsecret-tools dbus-daemon dbus-user-session libsecret-1-dev libsodium-dev
  librsvg2-dev  # a teacher's SVG pictures beside a deck, drawn by the desktop build
  libespeak-ng-dev  # a teacher's cards read aloud by the desktop build
  clang  # the fuzz build (make fuzz)
  # the local gateway (tools/gateway): HTTP server, its database, password hashing and random tokens
  libcpp-httplib-dev libsqlite3-dev libsodium-dev
  # the gateway on PostgreSQL: the client library, and the server its tests and bench start
  libpq-dev postgresql
)
# --- the web page's browser test and bench (tests/web, scripts/web_bench.mjs) ---
# Debian's Chromium, driven by puppeteer-core from npm (tests/web/package-lock.json); npm never
# downloads a browser of its own. A Node.js from elsewhere may bring its own npm, which Debian's
# npm package would conflict with.
packages+=(chromium nodejs)
command -v npm >/dev/null || packages+=(npm)
web_test_modules() {
  local web="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  if [ -f "$web/node_modules/.package-lock.json" ] && [ ! "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
    return 0
  fi
  echo "Installing the browser test's npm modules (tests/web)"
  (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) ||
    { echo "error: npm ci in tests/web failed" >&2; exit 1; }
}
# --- end of the web page's block ---
# --- the web build (make web): the compiler, its JS optimizer's acorn, the font subsetter, the
# compressor that counts bytes as a host would send them and the loader's minifier (terser). SDL2 and SDL2_mixer come from Debian's
# source packages (scripts/build_web_deps.sh), which needs a deb-src entry for the same suite.
packages+=(emscripten node-acorn fonttools brotli dpkg-dev pngquant terser)
need_deb_src=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_deb_src=1
fi
# --- end of the web build's part
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ "$need_deb_src" -eq 0 ] && { web_test_modules; exit 0; }
[ ${#missing[@]} -gt 0 ] && echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); elif command -v sudo >/dev/null; then sudo_cmd=(sudo); else
  echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2; exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt-get (an unattended upgrade, a second build) may hold the package lock: wait for it
# rather than fail at once.
lock_wait=${DEJINY_APT_LOCK_WAIT:-600}
apt_options=(-o "DPkg::Lock::Timeout=${lock_wait}")
# --- the web build: source packages come from the suite the binary ones come from
if [ "$need_deb_src" -eq 1 ]; then
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  mirror=$(grep -rhs '^URIs:' /etc/apt/sources.list.d/*.sources | head -n1 | awk '{print $2}')
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${mirror:-http://deb.debian.org/debian}" "$codename" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/dejiny-src.sources >/dev/null
fi
# --- end of the web build's part
"${sudo_cmd[@]}" apt-get "${apt_options[@]}" update -qq || true
if [ ${#missing[@]} -gt 0 ] && ! "${sudo_cmd[@]}" apt-get "${apt_options[@]}" install -y -qq "${missing[@]}"; then
  echo "error: could not install: ${missing[*]}" >&2
  echo "(if another package manager held the lock for more than ${lock_wait} s, wait for it and run this again)" >&2
  exit 1
fi
web_test_modules
