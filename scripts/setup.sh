#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the program.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  zlib1g-dev libfontconfig-dev libharfbuzz-dev libgtest-dev libbenchmark-dev
  fonts-wqy-microhei fonts-wqy-zenhei fonts-liberation2 fonts-urw-base35 fontconfig locales
  qpdf poppler-utils ghostscript mupdf-tools libxml2-utils gettext python3 python3-fonttools xvfb xauth
  clang libclang-rt-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi

# The comma-decimal locale the test suite runs under once more.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
