#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and runs it. While no other server is configured it runs
# against the bundled game-server emulator on 127.0.0.1, which stops when the
# program ends: three servers of the first game on consecutive ports from the
# configured one, each with its own name, map and players. Like stock servers
# they drop requests that come too fast. Nothing it starts outlives the
# program.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

PROGRAM="$BUILD_DIR/app/ravlo"
EMULATOR="$BUILD_DIR/tools/emulator/ravlo-emulator"
SETTINGS="$BUILD_DIR/app/ravlo.ini"

setting() {
    [[ -f "$SETTINGS" ]] || return 0
    { grep -i "^$1=" "$SETTINGS" || true; } | head -n 1 | cut -d= -f2- | tr -d '\r'
}

server="$(setting ServerIP)"
port="$(setting ServerPort)"
port="${port:-12203}"

emulator_pid=""
stop_emulator() { [[ -n "$emulator_pid" ]] && kill "$emulator_pid" 2>/dev/null || true; }
trap stop_emulator EXIT

case "${server:-0.0.0.0}" in
    0.0.0.0 | 127.0.0.1 | localhost)
        "$EMULATOR" --servers 3 --port "$port" --flood-guard global:500 &
        emulator_pid=$!
        ;;
    *) echo "Using the server configured in $SETTINGS." ;;
esac

# Without a session bus (no desktop session: a console, ssh, a container) the
# credential store would start a bus and a keyring daemon that outlive the
# program. It gets a private bus and a throw-away keyring instead, stopped
# when it ends; a password saved there lasts for the run.
if [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" || -S "${XDG_RUNTIME_DIR:-/nonexistent}/bus" ]]; then
    "$PROGRAM"
else
    "$ROOT/scripts/with-secret-service.sh" "$PROGRAM"
fi
