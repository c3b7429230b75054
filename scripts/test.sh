#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless, inside a private
# Secret Service so that the saved-password tests use a real credential store
# without touching the user's own.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

export QT_QPA_PLATFORM=offscreen
"$ROOT/scripts/with-secret-service.sh" \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" </dev/null

# The installed copy, from the package a user would get.
"$ROOT/scripts/ci/package.sh"
