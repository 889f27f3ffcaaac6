#!/usr/bin/env bash
# The files the desktop reads: the software centre's metainfo, the desktop entry, the
# thumbnailer entry, the manual pages (against --help) and the bash completion.
#   desktop_files_check.sh SOURCE_DIR SKEMLIN_CLI CLI_MAN [SKEMLIN GUI_MAN]
set -u
src=$1 cli=$2 cli_man=$3 gui=${4:-} gui_man=${5:-}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

desk=$src/app/desktop
appstreamcli validate --no-net "$desk/org.skemlin.Skemlin.metainfo.xml" >/tmp/skemlin-as.$$ 2>&1 \
  && pass "metainfo validates" || { cat /tmp/skemlin-as.$$; fail "appstreamcli validate"; }
rm -f /tmp/skemlin-as.$$
desktop-file-validate "$desk/org.skemlin.Skemlin.desktop" && pass "desktop entry validates" \
  || fail "desktop-file-validate"
grep -q "<launchable type=\"desktop-id\">org.skemlin.Skemlin.desktop</launchable>" \
  "$desk/org.skemlin.Skemlin.metainfo.xml" || fail "metainfo launches another desktop entry"

# The thumbnailer runs the tool's command, for the type the package registers.
mime=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$src/app/skemlin-dxf.xml")
grep -qx "Exec=skemlin-cli thumbnail %i %o %s" "$desk/skemlin.thumbnailer" || fail "thumbnailer Exec"
grep -qx "MimeType=$mime;" "$desk/skemlin.thumbnailer" || fail "thumbnailer MimeType is not $mime"
grep -q "<mediatype>$mime</mediatype>" "$desk/org.skemlin.Skemlin.metainfo.xml" \
  || fail "metainfo does not provide $mime"
grep -q "^MimeType=$mime;" "$desk/org.skemlin.Skemlin.desktop" || fail "desktop entry MimeType"

# A manual page shows exactly what --help prints.
check_man() {
  local prog=$1 page=$2
  local got want
  want=$("$prog" --help)
  got=$(groff -man -Tutf8 -rLL=300n -P-c -P-b -P-u "$page" 2>/dev/null \
    | sed -n '/^DESCRIPTION/,/^SEE ALSO/p' | sed '1d;$d' | sed 's/^       //' \
    | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')
  if [[ "$got" == "$want" ]]; then pass "$(basename "$page") matches --help"; else
    diff <(echo "$want") <(echo "$got") | head -20
    fail "$(basename "$page") differs from --help"
  fi
}
check_man "$cli" "$cli_man"
[[ -n $gui ]] && check_man "$gui" "$gui_man"

# The completion, called as bash calls it.
complete_words() {  # the words of the line, the last one being completed
  bash --norc --noprofile -c '
    source "$1"; shift
    PATH=$(dirname "$CLI"):$PATH
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_WORDS[0]=$CLI
    _skemlin_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$src/tools/shell/skemlin-cli.bash" "$@"
}
export CLI=$cli
expect_completion() {
  local want=$1; shift
  local got
  got=$(complete_words "$@" | sort | tr '\n' ' ' | sed 's/ $//')
  [[ "$got" == "$want" ]] && pass "complete '$*'" || fail "complete '$*': got '$got', want '$want'"
}
expect_completion "render replay" skemlin-cli re
expect_completion "--markers=all --markers=none --markers=selected" skemlin-cli render --markers=
expect_completion "--kinds=LINE,LWPOLYLINE" \
  skemlin-cli info --kinds=LINE,lw
tmp=$(mktemp -d)
touch "$tmp/a.dxf" "$tmp/B.DXF" "$tmp/c.txt"
mkdir "$tmp/sub"
expect_completion "$tmp/B.DXF $tmp/a.dxf $tmp/sub/" skemlin-cli info "$tmp/"
rm -rf "$tmp"
# Every kind the completion offers is one --kinds takes.
for k in $("$cli" --list-kinds); do
  "$cli" info "$src/samples/plate.dxf" "--kinds=$k" >/dev/null 2>&1 || fail "--kinds=$k refused"
done

[[ $failures -eq 0 ]] && echo "all desktop files check out" || exit 1
