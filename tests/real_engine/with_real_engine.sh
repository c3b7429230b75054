#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program against the real open-source engine: Debian's
# openarena-server (ioquake3's ioq3ded with the OpenArena data), started on
# 127.0.0.1 only with a password, two bots and no master servers, its home in
# a temporary folder beside the test program. Once it answers the public
# status query, the program runs with RAVLO_REAL_ENGINE (its address) and
# RAVLO_REAL_ENGINE_PASSWORD_FILE set; the server is stopped by its PID and
# its folder removed however the run ends. CTest runs it so (label
# real-engine); without the engine it exits 77, which CTest reports as
# skipped, except with CI=true, where every check must run.
#
# Usage: with_real_engine.sh TEST_PROGRAM [ARGUMENT...]
set -euo pipefail

PROGRAM="$1"
shift
# The package's launcher: it sets the OpenArena data's paths and execs the
# engine, so the PID started is the server's.
SERVER=/usr/games/openarena-server
READY_SECONDS=60
Skipped=77

if [[ ! -x "$SERVER" ]]; then
    if [[ "${CI:-}" == true ]]; then
        echo "real engine: FAILED, $SERVER is missing" >&2
        exit 1
    fi
    echo "real engine: skipped, $SERVER is missing (Debian's openarena-server)" >&2
    exit "$Skipped"
fi

work="$(mktemp -d "$(dirname "$PROGRAM")/real-engine.XXXXXX")"
server_pid=""
stop_server() {
    if [[ -n "$server_pid" ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_server EXIT

# A fresh password each run, kept in files only this user can read: never on
# a command line.
umask 077
password="ci-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
printf '%s\n' "$password" >"$work/password"
mkdir -p "$work/.openarena/baseoa"
cat >"$work/.openarena/baseoa/ravlo-ci.cfg" <<CONFIG
set rconpassword "$password"
set sv_hostname "Ravlo CI"
set bot_enable 1
set bot_minplayers 0
map oa_dm1
addbot sarge 1
addbot grunt 1
CONFIG

# IPv4 only (net_enabled 1): the engine would otherwise open an IPv6 socket
# on every interface. From a random port, the engine moves on to the next
# free one if it is taken, and says which it opened.
port=$((27960 + RANDOM % 2000))
(
    cd "$work"
    exec env HOME="$work" "$SERVER" +set dedicated 1 +set net_ip 127.0.0.1 +set net_port "$port" \
        +set net_enabled 1 +set sv_master1 "" +set sv_master2 "" +set sv_master3 "" \
        +set sv_master4 "" +set sv_master5 "" +set ttycon 0 \
        +exec ravlo-ci.cfg </dev/null >"$work/server.log" 2>&1
) &
server_pid=$!

# The public status query, as a datagram of its own; the answer or nothing.
getstatus() {
    exec 3<>"/dev/udp/127.0.0.1/$1"
    printf '\xff\xff\xff\xffgetstatus' >&3
    timeout 1 dd bs=65536 count=1 <&3 2>/dev/null | tr -d '\0' || true
    exec 3>&-
}

ready=""
for ((second = 0; second < READY_SECONDS; second++)); do
    if ! kill -0 "$server_pid" 2>/dev/null; then
        break
    fi
    opened="$(sed -n 's/^Opening IP socket: 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log")"
    if [[ -n "$opened" ]]; then
        answer="$(getstatus "$opened")"
        if [[ "$answer" == *'"Sarge"'* && "$answer" == *'"Grunt"'* ]]; then
            ready="$opened"
            break
        fi
    fi
    sleep 1
done
if [[ -z "$ready" ]]; then
    echo "real engine: FAILED, the server did not answer with its two bots within" \
        "$READY_SECONDS s; its log ends:" >&2
    tail -n 20 "$work/server.log" >&2
    exit 1
fi
echo "real engine: $(grep -m 1 -o 'ioq3 [^\\]*' "$work/server.log" || true) on 127.0.0.1:$ready"

status=0
RAVLO_REAL_ENGINE="127.0.0.1:$ready" RAVLO_REAL_ENGINE_PASSWORD_FILE="$work/password" \
    "$PROGRAM" "$@" </dev/null || status=$?
if [[ $status -ne 0 ]]; then
    echo "real engine: FAILED; the server's log ends:" >&2
    tail -n 20 "$work/server.log" >&2
fi
exit "$status"
