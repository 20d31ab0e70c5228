#!/usr/bin/env bash
# Installs every Debian package that building, testing and running JorvHTML needs.
set -euo pipefail

# Root's work: directly as root, else through sudo; a system without sudo (a Debian installed
# with a root password) needs this script run as root once.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "setup.sh: installing needs root and there is no sudo; run it once as root:" >&2
    echo "  su -c scripts/setup.sh" >&2
    exit 1
  fi
}
packages=(
  build-essential cmake pkg-config clang-format ccache lld
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-image-formats-plugins qt6-qpa-plugins
  qt6-webengine-dev libqt6webenginecore6-bin
  libqscintilla2-qt6-dev qt6-translations-l10n
  libgl-dev
  xvfb xauth xdg-utils
  fonts-dejavu-core fonts-liberation
  adwaita-icon-theme
  tidy
  desktop-file-utils appstream
  locales
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
fi

# The window tests and the screenshots run the program as a Russian desktop would start it
# (LANG=ru_RU.UTF-8), so that locale must exist.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  as_root sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen
fi
