#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite under the address, undefined-behaviour and leak
# sanitizers: the Clang build's (build/clang, made by clang-build.sh), inside
# a private Secret Service, with the monospaced font fontconfig picks on a
# usual Debian desktop. The real-engine test is the real-engine stage's.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/ci/stage.sh" asan-tests
source "$ROOT/scripts/ci/monospace.sh" "Noto Sans Mono"

[[ -f "$ROOT/build/clang/CMakeCache.txt" ]] || cmake --preset clang -S "$ROOT" >/dev/null
cmake --build "$ROOT/build/clang" --parallel "$(nproc)"

# Three tests to a core: most of a test's time is spent waiting for a
# datagram, a window or a timer, not computing.
TESTS_AT_ONCE=$((3 * $(nproc)))
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:suppressions=$ROOT/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$ROOT/scripts/with-secret-service.sh" \
    ctest --test-dir "$ROOT/build/clang" --output-on-failure --parallel "$TESTS_AT_ONCE" \
    -LE '^real-engine$' </dev/null
