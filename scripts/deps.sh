#!/usr/bin/env bash
# Installs the Debian packages that Tavolux needs, when they are missing.
# Usage: scripts/deps.sh [build|run|fuzz]...   (build is always included)
set -euo pipefail

packages=(cmake g++ make pkgconf qt6-base-dev libjpeg62-turbo-dev fonts-dejavu-core googletest
          libgtest-dev libbenchmark-dev libzbar-dev libqrencode-dev libzint-dev)
for extra in "$@"; do
  case "$extra" in
    build) ;;
    run) packages+=(qt6-qpa-plugins) ;;
    fuzz) packages+=(clang libclang-rt-14-dev llvm-14) ;;  # llvm-14: readable sanitizer stacks
    *) echo "deps.sh: unknown set '$extra'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
