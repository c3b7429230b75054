#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every check headless, one stage after another:
# the GCC build and its test suite (inside a private Secret Service, so the
# saved-password tests use a real credential store without touching the
# user's own), the real engine, the player history on a real PostgreSQL,
# the Debian package unpacked into a private root, the Clang build with the
# sanitizers, the fuzz targets, the test suite on that build, and clang-tidy
# with its compile commands; last, that the run left nothing outside build/.
# Each stage is a script of scripts/ci/. Every stage runs, except one whose
# build it needs has failed; the table of stage times and results closes the
# run, which fails when any stage failed. A stage exits 77 when it cannot run
# its checks on this machine: "skipped" in the table, outside CI only (with
# CI=true it fails instead).
set -uo pipefail

started=$(date +%s)
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages "${CHECK_PACKAGES[@]}"

# name:script[:the stage whose build it needs]
STAGES=(
    "GCC build:gcc-build.sh"
    "GCC tests:gcc-tests.sh:GCC build"
    "Real engine:real-engine.sh:GCC build"
    "History on PostgreSQL:history-postgres.sh:GCC build"
    "Package:package.sh"
    "Clang build:clang-build.sh"
    "Fuzz targets:fuzz.sh"
    "Sanitizer tests:asan-tests.sh:Clang build"
    "clang-tidy:clang-tidy.sh:Clang build"
)
Skipped=77

mkdir -p "$ROOT/build"
"$ROOT/scripts/ci/outside-build.sh" record "$ROOT/build/outside-build.before"
# The stages write only under build/: a home of their own, new each run.
source "$ROOT/scripts/ci/private-home.sh" "$ROOT/build/home"

declare -A results
rows=()
failed=0
passed=0
skipped=0
row() { rows+=("$(printf '  %-24s %6s  %s' "$1" "$2" "$3")"); }

for stage in "${STAGES[@]}"; do
    IFS=: read -r name script needs <<<"$stage"
    if [[ -n "$needs" && "${results[$needs]}" != passed ]]; then
        results[$name]="not run"
        row "$name" "-" "not run: $needs ${results[$needs]}"
        failed=$((failed + 1))
        continue
    fi
    echo "=== $name"
    begin=$(date +%s)
    status=0
    bash "$ROOT/scripts/ci/$script" || status=$?
    seconds="$(($(date +%s) - begin)) s"
    if [[ $status -eq 0 ]]; then
        results[$name]=passed
        passed=$((passed + 1))
    elif [[ $status -eq $Skipped && "${CI:-}" != true ]]; then
        results[$name]=skipped
        skipped=$((skipped + 1))
    else
        results[$name]="FAILED (exit $status)"
        failed=$((failed + 1))
    fi
    echo "=== $name: $seconds, ${results[$name]}"
    row "$name" "$seconds" "${results[$name]}"
done

name="Nothing outside build/"
if "$ROOT/scripts/ci/outside-build.sh" check "$ROOT/build/outside-build.before"; then
    row "$name" "-" passed
    passed=$((passed + 1))
else
    row "$name" "-" FAILED
    failed=$((failed + 1))
fi

echo "=== Summary"
printf '%s\n' "${rows[@]}"
echo "  Total: $(($(date +%s) - started)) s on $(nproc) cores"
echo "Stages: $passed passed, $failed failed, $skipped skipped"
[[ $failed -eq 0 ]]
