#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole tree with Clang 14 and the address, undefined-behaviour
# and leak sanitizers, warnings as errors (build/clang): the one Clang build,
# whose programs the sanitizer stage runs and whose compile commands
# clang-tidy reads.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/ci/stage.sh" clang-build

cmake --preset clang -S "$ROOT" >/dev/null
cmake --build "$ROOT/build/clang" --parallel "$(nproc)"
