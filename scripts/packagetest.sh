#!/usr/bin/env bash
# Checks the installed forms of the editor end to end:
#  1. `cmake --install` into a scratch prefix lays out the files, and the installed editor,
#     started with a fresh home, fills its program folder there and writes nothing beside itself;
#  2. the Debian package builds, passes the desktop-entry and AppStream checks, installs with
#     apt-get, starts the same way, and removes cleanly, leaving the user's settings.
# Installs and removes the package jorvhtml on this machine (through sudo when not root).
#   JORV_NO_BUILD=1  use build/ as it is
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${JORV_NO_BUILD:-0}" = 1 ] || { scripts/setup.sh; scripts/build.sh; }
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

scratch=$(mktemp -d)
package_installed=0
cleanup() {
  if [ "$package_installed" = 1 ]; then
    $SUDO apt-get remove -y -q jorvhtml >/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [ -e "$1" ] || fail "missing $1"; }

# Starts the editor with an empty home and waits until it has filled its program folder.
start_fresh() {
  local program=$1 home=$2
  mkdir -p "$home"
  env -u JORVHTML_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" \
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 "$program" >"$home.log" 2>&1 &
  local pid=$! waited=0
  while [ ! -e "$home/.local/share/JorvHTML/Program.ZKV" ] && [ "$waited" -lt 60 ]; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
    waited=$((waited + 1))
  done
  sleep 1
  kill -0 "$pid" 2>/dev/null || { cat "$home.log" >&2; fail "$program did not keep running"; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  for name in Program.ZKV Interface.ZKV StyleHelp.ZKV Licese.txt; do
    expect_file "$home/.local/share/JorvHTML/$name"
  done
}

echo "== cmake --install into a scratch prefix"
prefix=$scratch/prefix
cmake --install build --prefix "$prefix" >/dev/null
for path in bin/jorvhtml share/jorvhtml/Program.ZKV share/jorvhtml/Licese.txt \
  share/applications/jorvhtml.desktop share/metainfo/org.jorvhtml.JorvHTML.metainfo.xml \
  share/icons/hicolor/scalable/apps/jorvhtml.svg share/icons/hicolor/48x48/apps/jorvhtml.png \
  share/doc/jorvhtml/copyright; do
  expect_file "$prefix/$path"
done
start_fresh "$prefix/bin/jorvhtml" "$scratch/home-prefix"
[ "$(ls "$prefix/bin")" = jorvhtml ] || fail "the editor wrote into $prefix/bin: $(ls "$prefix/bin")"
echo "prefix install: files in place, settings filled into the fresh home"

echo "== Debian package"
rm -rf build/package
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/package/jorvhtml_*.deb)
dpkg-deb -f "$deb" Package Version Section Depends Recommends
dpkg-deb -f "$deb" Section | grep -qx editors || fail "section is not editors"
dpkg-deb -f "$deb" Depends | grep -q libqt6core6 || fail "Depends lacks the Qt libraries"
if command -v desktop-file-validate >/dev/null; then
  dpkg-deb -x "$deb" "$scratch/unpacked"
  desktop-file-validate "$scratch/unpacked/usr/share/applications/jorvhtml.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net packaging/org.jorvhtml.JorvHTML.metainfo.xml
fi

if dpkg-query -W -f='${db:Status-Status}' jorvhtml 2>/dev/null | grep -qx installed; then
  fail "a jorvhtml package is installed already; remove it first"
fi
package_installed=1
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "./$deb" >/dev/null
for path in /usr/bin/jorvhtml /usr/share/jorvhtml/Program.ZKV /usr/share/applications/jorvhtml.desktop \
  /usr/share/icons/hicolor/scalable/apps/jorvhtml.svg /usr/share/metainfo/org.jorvhtml.JorvHTML.metainfo.xml; do
  expect_file "$path"
done
# Root, too, keeps its settings in its home, never beside /usr/bin/jorvhtml.
start_fresh /usr/bin/jorvhtml "$scratch/home-package"
[ ! -e /usr/bin/Program.ZKV ] || fail "the editor wrote its settings into /usr/bin"
echo "package installed and started"

$SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q jorvhtml >/dev/null
package_installed=0
[ ! -e /usr/bin/jorvhtml ] || fail "/usr/bin/jorvhtml is still there after removal"
[ ! -e /usr/share/jorvhtml ] || fail "/usr/share/jorvhtml is still there after removal"
expect_file "$scratch/home-package/.local/share/JorvHTML/Program.ZKV"
echo "package removed; the user's settings stayed"
echo "package checks passed"
