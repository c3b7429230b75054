#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a clean release build, installs it on this
# machine and checks the installed copy the way a user would meet it: the
# programs start without a display, the desktop entry and the metainfo are
# valid. Installing needs root; otherwise the stage says so and stops.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
PACKAGE_DIR="$ROOT/build/package"
# dpkg-shlibdeps and file find the libraries the package depends on.
TOOLS=(dpkg-dev file desktop-file-utils appstream)

if [[ $(id -u) -ne 0 ]]; then
    echo "package stage: skipped, installing the package needs root" >&2
    exit 0
fi

# Parallel runs on one machine take turns at dpkg's lock instead of failing.
APT=(apt-get -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends)
export DEBIAN_FRONTEND=noninteractive
for tool in "${TOOLS[@]}"; do
    dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q "install ok installed" \
        || { apt-get update -qq && "${APT[@]}" install "${TOOLS[@]}" </dev/null; break; }
done

echo "package stage: building the .deb"
cmake -S "$ROOT" -B "$PACKAGE_DIR" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$PACKAGE_DIR" --parallel "$(nproc)" >/dev/null
rm -f "$PACKAGE_DIR"/ravlo_*.deb
(cd "$PACKAGE_DIR" && cpack -G DEB >/dev/null)
deb=("$PACKAGE_DIR"/ravlo_*.deb)

echo "package stage: installing ${deb[0]##*/}"
"${APT[@]}" install --reinstall "${deb[0]}" </dev/null >/dev/null

passed=0
failed=0
check() {
    local what="$1"
    shift
    if "$@"; then
        echo "package stage: ok: $what"
        passed=$((passed + 1))
    else
        echo "package stage: FAILED: $what" >&2
        failed=$((failed + 1))
    fi
}

# No display at all: both answer before any window system is touched.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

version="$(dpkg-deb -f "${deb[0]}" Version)"
check "ravlo --version prints $version" \
    test "$(headless /usr/bin/ravlo --version | head -n 1)" = "ravlo $version"
check "ravlo-cli --help explains the exit codes" \
    grep -q "^Exit codes:" <(headless /usr/bin/ravlo-cli --help)
check "desktop entry is valid" \
    desktop-file-validate /usr/share/applications/org.example.ravlo.desktop
check "metainfo is valid" \
    appstreamcli validate --no-net /usr/share/metainfo/org.example.ravlo.metainfo.xml

# The companion against the emulator of the same build, on 127.0.0.1.
emulator_pid=""
stop_emulator() {
    [[ -n "$emulator_pid" ]] || return 0
    kill "$emulator_pid" 2>/dev/null || true
    wait "$emulator_pid" 2>/dev/null || true
    emulator_pid=""
}
trap stop_emulator EXIT
coproc EMULATOR { exec "$PACKAGE_DIR/tools/emulator/ravlo-emulator" --port 0 --password s3cret; }
emulator_pid=$EMULATOR_PID
read -r -t 10 listening <&"${EMULATOR[0]}" || true
port="${listening##*:}"

cli() { echo "$1" | headless /usr/bin/ravlo-cli --server "127.0.0.1:$2" --password-stdin "${@:3}"; }
exits() {
    local expected="$1"
    shift
    local code=0
    "$@" >/dev/null 2>&1 || code=$?
    [[ $code -eq $expected ]]
}
check "ravlo-cli: an answered command prints the answer" \
    test "$(cli s3cret "$port" "say cron was here")" = "console: cron was here"
check "ravlo-cli: an answered command exits 0" exits 0 cli s3cret "$port" status
check "ravlo-cli: a wrong password exits 2" exits 2 cli wrong "$port" status
stop_emulator
# Nothing listens on the emulator's port any more.
check "ravlo-cli: a silent port exits 3" exits 3 cli s3cret "$port" --wait 300 status

echo "package: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
