#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite on the GCC build (build/dev), headless: first as a
# plain `ctest` runs it on a machine without a desktop (no session bus, so no
# credential store), then the tests of the desktop's credential store inside
# a private Secret Service. Those fail rather than skip when CI=true. The
# monospaced font is the one of a machine that has only the build's own
# packages. The real-engine test is the real-engine stage's.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/ci/stage.sh" gcc-tests
source "$ROOT/scripts/ci/monospace.sh" "DejaVu Sans Mono"
# The tests that store passwords in the desktop's credential store.
STORE_TESTS='^(tst_settings_saved_password|tst_cli_password_store)$'

# Three tests to a core: most of a test's time is spent waiting for a
# datagram, a window or a timer, not computing.
TESTS_AT_ONCE=$((3 * $(nproc)))
export QT_QPA_PLATFORM=offscreen
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u RAVLO_PRIVATE_SECRET_BUS \
    ctest --test-dir "$ROOT/build/dev" --output-on-failure --parallel "$TESTS_AT_ONCE" \
    -E "$STORE_TESTS" -LE '^real-engine$' </dev/null
"$ROOT/scripts/with-secret-service.sh" \
    ctest --test-dir "$ROOT/build/dev" --output-on-failure --parallel "$TESTS_AT_ONCE" \
    -R "$STORE_TESTS" </dev/null
