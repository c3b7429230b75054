#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build needs (Debian 12 / Ubuntu). Sourced by run.sh and
# test.sh, which build what they need; run on its own, it also configures and
# builds everything with the `dev` preset.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$ROOT/build/dev"

# dpkg-dev and file: the package stage builds and checks the Debian package;
# qt6-tools-dev and qt6-l10n-tools: lupdate and lrelease for the translations,
# qt6-translations-l10n: Qt's own; xvfb and openbox: the window placement
# tests run on an X display of their own; lld: the presets' linker.
PACKAGES=(
    cmake g++ make lld pkg-config dpkg-dev file
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    qtkeychain-qt6-dev libbenchmark-dev
    libqt6sql6-sqlite libqt6sql6-psql postgresql
    dbus dbus-bin gnome-keyring fontconfig fonts-dejavu-core
    xvfb openbox
)

# What the checks of test.sh add: the second compiler, its fuzzing and
# sanitizer runtimes, the symbolizer for readable reports, clang-tidy, and
# the monospaced fonts a Debian desktop usually has: the sanitizer stage
# tests the console with Noto Sans Mono, the GCC stage with DejaVu Sans Mono.
CHECK_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14 clang-tidy-14 fonts-noto-mono fonts-liberation2)

missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || echo "$package"
    done
}

# Installs each package named that is not installed yet.
install_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [[ ${#missing[@]} -eq 0 ]] && return 0
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
    else
        echo "Some packages are missing. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
}

# Configures the dev preset and builds the targets named, or everything.
build() {
    local targets=()
    [[ $# -gt 0 ]] && targets=(--target "$@")
    cmake --preset dev -S "$ROOT" >/dev/null
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${targets[@]}"
}

install_packages "${PACKAGES[@]}"
[[ "${BASH_SOURCE[0]}" != "$0" ]] || build
