#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-translations-l10n libfontconfig-dev libxcb1-dev
    libgtest-dev libbenchmark-dev
    libspectrum-dev zlib1g-dev libbz2-dev libfreetype-dev bdf2psf console-setup-linux zmakebas fuse-emulator-utils fuse-emulator-sdl opense-basic python3
    pasmo z80asm sdcc
    fonts-dejavu-core
    desktop-file-utils shared-mime-info fuse-emulator-common
    dpkg-dev lintian appstream man-db file
    xvfb xauth x11-apps imagemagick xdotool
    clang libclang-rt-14-dev
    acl attr
    libfreetype-dev python3-fonttools opentype-sanitizer
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
