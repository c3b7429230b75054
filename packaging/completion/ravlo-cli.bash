# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for ravlo-cli: its options, as its --help names them, for
# --server the saved servers and HOST:PORT of the settings file, for --forget
# the saved servers.

# The settings file of the ravlo-cli in folder: beside it for a portable
# copy, else the user's.
_ravlo_cli_settings()
{
    local folder="$1"
    if [[ -f "$folder/ravlo.ini" && ! -f "$folder/../share/ravlo/ravlo.ini" ]]; then
        echo "$folder/ravlo.ini"
    else
        echo "${XDG_CONFIG_HOME:-$HOME/.config}/ravlo/ravlo.ini"
    fi
}

_ravlo_cli()
{
    # The word being completed as typed: bash splits HOST:PORT at the colon.
    local line="${COMP_LINE:0:COMP_POINT}"
    local cur="${line##*[[:space:]]}"
    local before="${line%"$cur"}"
    before="${before%"${before##*[![:space:]]}"}"
    local prev="${before##*[[:space:]]}"
    local program folder candidate candidates=()
    program="$(type -P ravlo-cli)" || return 0
    folder="$(dirname -- "$program")"
    COMPREPLY=()

    if [[ "$prev" == --server || "$prev" == --forget ]]; then
        [[ -f "$folder/../share/ravlo/completion-servers.awk" ]] || return 0
        mapfile -t candidates < <(awk -v names_only="$([[ "$prev" == --forget ]] && echo 1)" \
            -f "$folder/../share/ravlo/completion-servers.awk" \
            "$(_ravlo_cli_settings "$folder")" 2>/dev/null)
    elif [[ "$cur" == -* ]]; then
        mapfile -t candidates < <("$program" --help 2>/dev/null | grep -oE -- '--[a-z][a-z-]*' | sort -u)
    else
        return 0
    fi
    for candidate in "${candidates[@]}"; do
        [[ "$candidate" == "$cur"* ]] || continue
        # bash replaces only what follows the last colon of the word.
        candidate="${candidate#"${cur%"${cur##*:}"}"}"
        COMPREPLY+=("$(printf '%q' "$candidate")")
    done
}
complete -F _ravlo_cli ravlo-cli
