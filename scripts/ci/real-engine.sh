#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real open-source engine: Debian's openarena-server, installed when
# missing, and the integration test against it, through CTest (label
# real-engine; tests/real_engine/with_real_engine.sh starts the server on
# 127.0.0.1 and stops it). Arguments run those test functions alone, without
# CTest. The GCC and sanitizer stages leave the test to this one.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/ci/stage.sh" real-engine
BUILD_DIR="$ROOT/build/dev"

if ! dpkg-query -W -f='${Status}' openarena-server 2>/dev/null | grep -q "install ok installed"; then
    if [[ $(id -u) -ne 0 ]]; then
        cannot_run "openarena-server is missing. Install it with:
  sudo apt-get install -y --no-install-recommends openarena-server"
    fi
    echo "real engine stage: installing openarena-server"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends openarena-server \
        </dev/null >/dev/null
    # Its service is of no use here; a container has no init to start it anyway.
    if command -v systemctl >/dev/null && systemctl is-active -q openarena-server 2>/dev/null; then
        systemctl stop openarena-server || true
    fi
fi

[[ -f "$BUILD_DIR/CMakeCache.txt" ]] || cmake --preset dev -S "$ROOT" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target tst_real_engine ravlo-cli >/dev/null

RUNNER="$ROOT/tests/real_engine/with_real_engine.sh"
if [[ $# -gt 0 ]]; then
    exec bash "$RUNNER" "$BUILD_DIR/tests/real_engine/tst_real_engine" "$@"
fi
ctest --test-dir "$BUILD_DIR" -L '^real-engine$' --no-tests=error --output-on-failure </dev/null
