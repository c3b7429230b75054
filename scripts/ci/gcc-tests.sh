#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite on the GCC build (build/dev), headless, inside a
# private Secret Service.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

export QT_QPA_PLATFORM=offscreen
"$ROOT/scripts/with-secret-service.sh" \
    ctest --test-dir "$ROOT/build/dev" --output-on-failure --parallel "$(nproc)" </dev/null
