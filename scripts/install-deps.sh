#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Kelvo_Davod.
# Quick when everything is already there.
set -euo pipefail

packages=(
    cmake ninja-build pkgconf g++ clang libclang-rt-14-dev clang-format
    libgtest-dev libbenchmark-dev
    libboost-math-dev libeigen3-dev
    qt6-base-dev libqt6svg6 libftdi1-dev libusb-1.0-0-dev umockdev libumockdev-dev
    xvfb xauth xdotool fonts-liberation2 poppler-utils
    locales
    dpkg-dev desktop-file-utils appstream debootstrap man-db
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
