#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every check headless, one stage after another:
# the test suite on the GCC build (inside a private Secret Service, so the
# saved-password tests use a real credential store without touching the
# user's own), the Debian package unpacked into a private root, the Clang
# build, the fuzz targets, the test suite under the sanitizers, and
# clang-tidy. Each stage is a script of scripts/ci/; its wall time is printed
# as it ends and again at the close.
set -euo pipefail

started=$(date +%s)
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages "${CHECK_PACKAGES[@]}"

STAGES=(
    "GCC tests:gcc-tests.sh"
    "Real engine:real-engine.sh"
    "Package:package.sh"
    "Clang build:clang-build.sh"
    "Fuzz targets:fuzz.sh"
    "Sanitizer tests:asan-tests.sh"
    "clang-tidy:clang-tidy.sh"
)
# setup.sh has installed and built with GCC.
times=("GCC build: $(($(date +%s) - started)) s")

# The stages write only under build/: a home of their own, new each run.
source "$ROOT/scripts/ci/private-home.sh" "$ROOT/build/home"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

for stage in "${STAGES[@]}"; do
    name="${stage%%:*}"
    script="${stage#*:}"
    echo "=== $name"
    begin=$(date +%s)
    status=0
    bash "$ROOT/scripts/ci/$script" 2>&1 | tee -a "$log" || status=$?
    times+=("$name: $(($(date +%s) - begin)) s")
    echo "=== $name: $(($(date +%s) - begin)) s"
    if [[ $status -ne 0 ]]; then
        echo "=== $name FAILED"
        exit "$status"
    fi
done

echo "=== Summary"
grep -E 'tests passed|tests failed' "$log" || true
printf '  %s\n' "${times[@]}"
echo "  Total: $(($(date +%s) - started)) s"
