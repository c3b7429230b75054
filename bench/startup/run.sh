#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the bar on a virtual X display, in three comparisons, each in
# interleaved pairs (A, B, A, B…) so that a machine getting busier or quieter
# weighs on both alike:
#   no bus     the bar next to a bare Qt window showing one line of text,
#              with no session bus at all (so no credential store);
#   keyring    the same inside a private session bus with an unlocked
#              keyring (scripts/with-secret-service.sh), as on a desktop;
#   500 saved  the bar with 500 saved servers next to the bar with none,
#              with the keyring.
# Each run gives the time until the first window is mapped, the peak resident
# memory and the open descriptors once the start-up's work is done. Printed:
# the medians, and the median of the pairs' ratios. Separate processes, not a
# loop inside one: most of a start-up is loading libraries and plugins, which
# only a fresh process pays. Built the way users get them: the `release`
# preset, optimised, no debug information.
#
#   bash bench/startup/run.sh [PAIRS]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"

PAIRS="${1:-20}"
# Long enough for the password, the channels and the read-back to start.
SETTLE_MS=1500
SAVED_SERVERS=500
# The machine is shared: the build takes a few cores, not all of them.
BUILD_JOBS="${BUILD_JOBS:-6}"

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
cmake --build "$RELEASE_DIR" --parallel "$BUILD_JOBS" \
    --target ravlo ravlo_keychain ravlo_bare_text_window ravlo_map_watch >/dev/null
WATCH="$RELEASE_DIR/bench/startup/ravlo_map_watch"
BARE="$RELEASE_DIR/bench/startup/ravlo_bare_text_window"

# Each copy of the bar in a folder of its own with its own settings, pointing
# at nothing that answers on 127.0.0.1, so no earlier state is read. The
# saved servers are on loopback ports nobody listens on.
work="$(mktemp -d)"
current='[Server]\r\nServerIP=127.0.0.1\r\nServerPort=28960\r\n'
mkdir -p "$work/none" "$work/saved"
# Each with the credential store's plugin beside it, as the program is shipped.
for copy in none saved; do
    cp "$RELEASE_DIR/app/ravlo" "$RELEASE_DIR/app/libravlo_keychain.so" "$work/$copy/"
done
printf "$current" >"$work/none/ravlo.ini"
{
    printf "$current"
    for server in $(seq "$SAVED_SERVERS"); do
        printf '[SavedServer:Server %d]\r\nHost=127.0.0.1\r\nPort=%d\r\n' "$server" $((40000 + server))
    done
} >"$work/saved/ravlo.ini"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb_pid=$!
cleanup() { kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY="$display"
export QT_QPA_PLATFORM=xcb
# A runtime folder without a bus socket, and no bus address: no bus.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# The player history and anything else the bar keeps: in the scratch folder.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset DBUS_SESSION_BUS_ADDRESS
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# Prints "LABEL MAPPED_MS PEAK_KB DESCRIPTORS" for A and B in turn, PAIRS times.
pairs() {
    local label_a="$1" program_a="$2" label_b="$3" program_b="$4"
    for _ in $(seq "$PAIRS"); do
        echo "$label_a $("$WATCH" "$SETTLE_MS" "$program_a")"
        echo "$label_b $("$WATCH" "$SETTLE_MS" "$program_b")"
    done
}

# The medians of A and B, their ratio A/B, and the median of the pairs' A/B.
compare() {
    awk -v title="$1" -v a="$2" -v b="$3" '
        function median(list,    values, n, i, j, t) {
            n = split(list, values, " ")
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
                if (values[j] + 0 < values[i] + 0) { t = values[i]; values[i] = values[j]; values[j] = t }
            return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
        }
        $1 == a { ms[a] = ms[a] " " $2; kb[a] = kb[a] " " $3; fd[a] = fd[a] " " $4; lastMs = $2; lastKb = $3 }
        $1 == b { ms[b] = ms[b] " " $2; kb[b] = kb[b] " " $3; fd[b] = fd[b] " " $4
                  msRatio = msRatio " " lastMs / $2; kbRatio = kbRatio " " lastKb / $3 }
        END {
            printf "%s (%d pairs)\n", title, split(ms[a], unused, " ")
            printf "  on screen:   %s %.1f ms, %s %.1f ms, ratio %.2f (pairs: %.2f)\n", a, median(ms[a]), b, median(ms[b]), median(ms[a]) / median(ms[b]), median(msRatio)
            printf "  peak memory: %s %.1f MB, %s %.1f MB, ratio %.2f (pairs: %.2f)\n", a, median(kb[a]) / 1024, b, median(kb[b]) / 1024, median(kb[a]) / median(kb[b]), median(kbRatio)
            printf "  descriptors: %s %d, %s %d\n", a, median(fd[a]), b, median(fd[b])
        }'
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
pairs bar "$work/none/ravlo" bare "$BARE" | compare "no bus" bar bare
export -f pairs
export WATCH SETTLE_MS PAIRS
"$ROOT/scripts/with-secret-service.sh" bash -c 'pairs bar "$1/none/ravlo" bare "$2"' _ "$work" "$BARE" |
    compare "keyring" bar bare
"$ROOT/scripts/with-secret-service.sh" bash -c 'pairs saved "$1/saved/ravlo" none "$1/none/ravlo"' _ "$work" |
    compare "$SAVED_SERVERS saved servers, keyring" saved none
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
