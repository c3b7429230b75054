# SPDX-License-Identifier: GPL-3.0-or-later
# The --server values that ravlo-cli's completion offers, one a line, from a
# settings file ravlo.ini: each saved server's NAME (a section
# [SavedServer:NAME]), then HOST:PORT of section [Server] unless names_only
# is set (for --forget). Sections and keys in any case, lines ended by LF or
# CR LF.
{ sub(/\r$/, "") }
/^[ \t]*\[/ {
    section = $0
    sub(/^[ \t]*\[/, "", section)
    sub(/\][ \t]*$/, "", section)
    if (tolower(substr(section, 1, 12)) == "savedserver:" && length(section) > 12)
        print substr(section, 13)
    next
}
tolower(section) == "server" && index($0, "=") > 0 {
    key = tolower(substr($0, 1, index($0, "=") - 1))
    gsub(/[ \t]/, "", key)
    value = substr($0, index($0, "=") + 1)
    if (key == "serverip")
        host = value
    else if (key == "serverport")
        port = value
}
END {
    if (host != "" && !names_only)
        print host ":" (port != "" ? port : "12203")
}
