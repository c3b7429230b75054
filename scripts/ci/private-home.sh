# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced with a folder: points HOME and the XDG folders into it, new and
# empty, so that whatever runs next writes nothing into the user's own home.
rm -rf "$1"
export HOME="$1"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$HOME/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
