#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the bar with a player history of a million sightings next to
# the bar with none, on a virtual X display: the median time until the bar is
# on screen over 20 runs each, taken in turn, and their ratio. The history is
# opened once the bar shows, on its own thread, so it should not count.
#
#   bash bench/startup/history.sh [RUNS] [SIGHTINGS]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"

RUNS="${1:-20}"
SIGHTINGS="${2:-1000000}"
SETTLE_MS=1500

RELEASE_DIR="$ROOT/build/release"
cmake --preset release -S "$ROOT" >/dev/null
cmake --build "$RELEASE_DIR" --parallel "${BUILD_JOBS:-6}" \
    --target ravlo ravlo_keychain ravlo_map_watch ravlo_fill_history >/dev/null
WATCH="$RELEASE_DIR/bench/startup/ravlo_map_watch"

work="$(mktemp -d "$RELEASE_DIR/startup-history.XXXXXX")"
cp "$RELEASE_DIR/app/ravlo" "$RELEASE_DIR/app/libravlo_keychain.so" "$work/"
printf '[Server]\r\nServerIP=127.0.0.1\r\nServerPort=28960\r\n' >"$work/ravlo.ini"
mkdir -p "$work/none/ravlo" "$work/full/ravlo"
echo "writing a history of $SIGHTINGS sightings…"
"$RELEASE_DIR/bench/history/ravlo_fill_history" "$work/full/ravlo/history.sqlite" "$SIGHTINGS"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb_pid=$!
cleanup() { kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

"$ROOT/scripts/with-secret-service.sh" bash -c '
    for run in $(seq "$1"); do
        echo "none $(XDG_DATA_HOME="$4/none" "$2" "$3" "$4/ravlo")"
        echo "full $(XDG_DATA_HOME="$4/full" "$2" "$3" "$4/ravlo")"
    done' _ "$RUNS" "$WATCH" "$SETTLE_MS" "$work" | awk '
    { ms[$1] = ms[$1] " " $2 }
    function median(list,    values, n, i, j, t) {
        n = split(list, values, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
            if (values[j] + 0 < values[i] + 0) { t = values[i]; values[i] = values[j]; values[j] = t }
        return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
    }
    END {
        none = median(ms["none"]); full = median(ms["full"])
        printf "on screen: no history %.1f ms, %s sightings %.1f ms, ratio %.2f\n", none, "'"$SIGHTINGS"'", full, full / none
    }'
