#!/usr/bin/env bash
# Installs what building, running and testing Tamberlocke needs on Debian 12 (skips what is there).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libpoppler-qt6-dev qt6-multimedia-dev
  libx11-dev libxfixes-dev libxi-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xclip xsel xdotool x11-utils x11-xserver-utils faketime
  fonts-dejavu-core
  shared-mime-info desktop-file-utils libglib2.0-bin xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
