#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the bar next to a bare Qt window showing one line of text, on a
# virtual X display: time until the window is on screen and peak resident
# memory, the median of 20 runs each, taken in turn in one run. Both are
# built the way users get them: the `release` preset, optimised, no debug
# information.
#
#   bash bench/startup/run.sh [RUNS]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"

RUNS="${1:-20}"
# Long enough for the password, the channels and the read-back to start.
SETTLE_MS=1500

if ! command -v Xvfb >/dev/null; then
    if [[ $(id -u) -eq 0 ]]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb </dev/null
    else
        echo "Xvfb is missing: sudo apt-get install xvfb" >&2
        exit 1
    fi
fi

RELEASE_DIR="$ROOT/build/release"
cmake --preset release -S "$ROOT" >/dev/null
cmake --build "$RELEASE_DIR" --parallel "$(nproc)" \
    --target ravlo ravlo_bare_text_window ravlo_map_watch >/dev/null
WATCH="$RELEASE_DIR/bench/startup/ravlo_map_watch"
BARE="$RELEASE_DIR/bench/startup/ravlo_bare_text_window"
BAR="$RELEASE_DIR/app/ravlo"

# The bar's settings in a folder of their own, pointing at nothing that
# answers, so no earlier state is read.
work="$(mktemp -d)"
cp "$BAR" "$work/ravlo"
printf '[Server]\r\nServerIP=127.0.0.1\r\nServerPort=28960\r\n' >"$work/ravlo.ini"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb_pid=$!
cleanup() { kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY="$display"
export QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

measure() {
    "$ROOT/scripts/with-secret-service.sh" bash -c '
        for run in $(seq "$1"); do
            echo "bar $("$2" "$3" "$4")"
            echo "bare $("$2" "$3" "$5")"
        done' _ "$RUNS" "$WATCH" "$SETTLE_MS" "$work/ravlo" "$BARE"
}

measure | awk '
    { ms[$1] = ms[$1] " " $2; kb[$1] = kb[$1] " " $3 }
    function median(list,    values, n, i, j, t) {
        n = split(list, values, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
            if (values[j] + 0 < values[i] + 0) { t = values[i]; values[i] = values[j]; values[j] = t }
        return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
    }
    END {
        barMs = median(ms["bar"]); bareMs = median(ms["bare"])
        barKb = median(kb["bar"]); bareKb = median(kb["bare"])
        printf "on screen:   bar %.1f ms, bare window %.1f ms, ratio %.2f\n", barMs, bareMs, barMs / bareMs
        printf "peak memory: bar %.1f MB, bare window %.1f MB, ratio %.2f\n", barKb / 1024, bareKb / 1024, barKb / bareKb
    }'
