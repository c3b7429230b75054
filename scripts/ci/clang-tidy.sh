#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# clang-tidy with the repository's .clang-tidy over every source file of the
# tree, in parallel, on the Clang build's compile commands (build/clang, made
# by clang-build.sh). Any finding fails the stage.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SOURCES="^$ROOT/(app|bench|link|settings|tests|tools|ui|watch)/.*\\.cpp$"

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
run-clang-tidy-14 -p "$ROOT/build/clang" -quiet -j "$(nproc)" "$SOURCES" >"$log" 2>&1 || true
# Colours off, our paths relative, each finding once (a header's finding
# comes from every file that includes it).
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E ': (warning|error): ' | sed "s|$ROOT/||" | sort -u || true)"
if [[ -n "$findings" ]]; then
    echo "$findings"
    echo "clang-tidy: $(wc -l <<<"$findings") findings"
    exit 1
fi
echo "clang-tidy: no findings in $(grep -c '^clang-tidy-14 ' "$log") files"
