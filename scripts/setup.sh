#!/usr/bin/env bash
# Installs from Debian 12's packages what building and playing the game needs
# (with --test also what the tests need). Only missing packages are
# installed, as root or through sudo; running it again does no harm.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
  libftgl-dev libfreetype-dev libgl-dev libgl1-mesa-dri
  libcairo2-dev libpng-dev libjpeg62-turbo-dev libsndfile1-dev libvorbis-dev
  python3 python3-fonttools fonts-comfortaa
  xdg-utils
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(
    googletest libgtest-dev libbenchmark-dev
    xvfb xauth libx11-dev libxtst-dev fonts-dejavu-core
    clang libclang-rt-14-dev clang-format valgrind
  )
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
((${#missing[@]} == 0)) && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
