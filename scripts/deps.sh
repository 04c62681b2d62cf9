#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

# Qt Charts' CMake files look for Qt OpenGL's, which its Debian package does not bring.
packages=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
          qt6-qpa-plugins libqt6dbus6
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xclip
          dbus-daemon at-spi2-core python3-pyatspi python3-dbus python3-gi iproute2
          desktop-file-utils appstream dpkg-dev man-db util-linux strace faketime
          libsqlite3-dev sqlite3 timewarrior
          fonts-dejavu-core fonts-urw-base35 fonts-liberation2 fonts-cantarell
          openbox xdotool weston qt6-wayland "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
