#!/usr/bin/env bash
# Installs the Debian 12 packages that any script or test of Kelvo_Davod uses:
# the build, the tests, the sanitizer and fuzz builds, the package check, the
# window under a virtual display and its screenshots. Nothing beyond a minimal
# Debian 12 is assumed. Quick when everything is already there.
set -euo pipefail

packages=(
    # build
    cmake ninja-build pkgconf g++ mold clang libclang-rt-14-dev clang-format
    # clang's sanitizers name the functions in their reports with llvm-symbolizer
    llvm
    libgtest-dev libbenchmark-dev
    libboost-math-dev libeigen3-dev libcli11-dev nlohmann-json3-dev libicu-dev
    qt6-base-dev libqt6svg6 libftdi1-dev libusb-1.0-0-dev umockdev libumockdev-dev
    # the tests: a decimal-comma locale, PDF text, the real window
    locales poppler-utils xvfb xauth xdotool fonts-liberation2 imagemagick
    # the package check (cpack's DEB generator needs file; lintian judges the .deb)
    file dpkg-dev desktop-file-utils appstream debootstrap man-db lintian
)

missing=()
for package in "${packages[@]}"; do
    # Read dpkg-query's whole answer before matching it: a reader that stops
    # early would kill the writer and fail the pipeline.
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
