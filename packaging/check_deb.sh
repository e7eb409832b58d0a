#!/usr/bin/env bash
# What `make deb` made: the two packages, each with what it must carry and nothing of the other's,
# dependencies worked out from the programs' libraries, the gateway's config as a conffile, and
# lintian with no error (its warnings are shown).
#   check_deb.sh FOLDER
set -euo pipefail
folder=$1
failed=0
fault() { echo "check_deb: $*" >&2; failed=1; }

one() {
  local found=("$folder"/"$1"_*.deb)
  [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || { echo "check_deb: no single $1 package in $folder" >&2; exit 1; }
  echo "${found[0]}"
}
game=$(one dejiny)
gateway=$(one dejiny-gateway)

# Paths each package must hold, and paths it must not (they belong to the other).
has() {
  local deb=$1 listing
  shift
  listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
  for path in "$@"; do
    grep -qx -- "$path" <<<"$listing" || fault "$(basename "$deb") lacks $path"
  done
}
lacks() {
  local deb=$1 listing
  shift
  listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
  for path in "$@"; do
    if grep -q -- "$path" <<<"$listing"; then fault "$(basename "$deb") holds $path, which is the other package's"; fi
  done
}
has "$game" /usr/bin/dejiny /usr/share/dejiny/karty.csv /usr/share/dejiny/art/logo.png \
  /usr/share/dejiny/fonts/Andika-Regular.ttf /usr/share/applications/cz.halvorn.Dejiny.desktop \
  /usr/share/metainfo/cz.halvorn.Dejiny.metainfo.xml /usr/share/icons/hicolor/scalable/apps/dejiny.svg \
  /usr/share/icons/hicolor/48x48/apps/dejiny.png /usr/share/icons/hicolor/256x256/apps/dejiny.png \
  /usr/share/doc/dejiny/copyright /usr/share/doc/dejiny/changelog.gz /usr/share/man/man6/dejiny.6.gz
lacks "$game" dejiny-gateway /etc/ /lib/systemd
has "$gateway" /usr/bin/dejiny-gateway /lib/systemd/system/dejiny-gateway.service \
  /usr/lib/sysusers.d/dejiny-gateway.conf /etc/dejiny-gateway/gateway.conf \
  /usr/share/doc/dejiny-gateway/copyright /usr/share/doc/dejiny-gateway/changelog.gz \
  /usr/share/doc/dejiny-gateway/README.md /usr/share/man/man8/dejiny-gateway.8.gz
lacks "$gateway" /usr/bin/dejiny$ /usr/share/dejiny/ /usr/share/applications
# The game's font is the system's, through links.
game_listing=$(dpkg-deb -c "$game")
for face in Andika-Regular Andika-Bold; do
  grep -q "fonts/$face.ttf -> ../../fonts/truetype/andika/$face.ttf" <<<"$game_listing" ||
    fault "the game's $face.ttf is not a link to the system's font"
done
# The programs were stripped, and their libraries became dependencies.
depends() { dpkg-deb -f "$1" Depends; }
for need in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcurl4 libespeak-ng1 libc6 fonts-sil-andika; do
  grep -q "$need" <<<"$(depends "$game")" || fault "dejiny does not depend on $need: $(depends "$game")"
done
for need in libsqlite3-0 libsodium23 adduser; do
  grep -q "$need" <<<"$(depends "$gateway")" || fault "dejiny-gateway does not depend on $need: $(depends "$gateway")"
done
dpkg-deb -I "$gateway" conffiles | grep -qx /etc/dejiny-gateway/gateway.conf ||
  fault "dejiny-gateway does not mark /etc/dejiny-gateway/gateway.conf as a conffile"

# The menu entry and the AppStream record as desktops and software centres read them.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$game" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/cz.halvorn.Dejiny.desktop | grep -v '^[^:]*: hint:' >&2 &&
  fault "desktop-file-validate finds faults in the menu entry"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/cz.halvorn.Dejiny.metainfo.xml >"$unpacked/appstream.txt" 2>&1 ||
  { cat "$unpacked/appstream.txt" >&2; fault "appstreamcli finds faults in the AppStream record"; }

command -v lintian >/dev/null || { echo "check_deb: lintian is not installed (make deps installs it)" >&2; exit 1; }
for deb in "$game" "$gateway"; do
  echo "lintian $(basename "$deb"):"
  lintian --fail-on error --tag-display-limit 0 "$deb" || fault "lintian finds errors in $(basename "$deb")"
done
[ "$failed" -eq 0 ] || exit 1
echo "check_deb: $(basename "$game") and $(basename "$gateway") hold what they must; lintian finds no error"
