#!/usr/bin/env bash
# Installs every Debian package that building, testing and running JorvHTML needs.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang-format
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
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
