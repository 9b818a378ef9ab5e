#!/usr/bin/env bash
# ensure_wine_prefix on a prefix where a killed e2e run left the saver's
# per-program load order: the saver's key goes and the rest of the registry
# stays; a prefix without it is prepared without starting Wine at all.
#
# It works on a scratch copy of the test prefix, with a Wine server of its
# own and no display, so the tests running meanwhile in the shared prefix
# see nothing of it.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"

shared="$WINEPREFIX"
if [ ! -f "$shared/system.reg" ] || [ ! -f "$shared/user.reg" ]; then
  echo "no test prefix at $shared: scripts/test makes it" >&2
  exit 1
fi
scratch="$(mktemp -d "$BUILD/wineprefix-scratch.XXXXXX")"
cleanup() {
  WINEPREFIX="$scratch" wineserver -k >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# The registry files are copied (the server writes them anew in the copy).
# drive_c, 1.3 GB, is linked file by file: deleting a key writes nothing
# there, and "disable" in the copy's update stamp keeps Wine from
# refreshing the prefix's files, which would write through the links.
cp -a "$shared/system.reg" "$shared/user.reg" "$shared/userdef.reg" "$shared/dosdevices" "$scratch/"
cp -al "$shared/drive_c" "$scratch/drive_c"
echo disable > "$scratch/.update-timestamp"
export WINEPREFIX="$scratch"
unset DISPLAY

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# True when the saved user registry has the section (a key, compared as
# Wine compares names, without case) with the line in it; any line when the
# line is "".
holds() {
  SECTION="$1" LINE="$2" awk '
    /^\[/ { inside = tolower($1) == tolower(ENVIRON["SECTION"]) }
    inside && (ENVIRON["LINE"] == "" || $0 == ENVIRON["LINE"]) { found = 1 }
    END { exit !found }' "$WINEPREFIX/user.reg"
}

saver_overrides='[Software\\Wine\\AppDefaults\\orvanta.scr\\DllOverrides]'
saver_key='[Software\\Wine\\AppDefaults\\orvanta.scr]'
other_overrides='[Software\\Wine\\AppDefaults\\other.exe\\DllOverrides]'

# The shared prefix may hold the saver's key right now, while an e2e case
# runs: the copy starts without it.
awk '/^\[/ { skip = index(tolower($1), "[software\\\\wine\\\\appdefaults\\\\orvanta.scr") == 1 } !skip' \
  "$WINEPREFIX/user.reg" > "$WINEPREFIX/user.reg.new"
mv "$WINEPREFIX/user.reg.new" "$WINEPREFIX/user.reg"
holds "$FONT_REPLACEMENTS_SECTION" "$FONT_REPLACEMENT_VALUE" ||
  fail "the test prefix has no font replacement to keep"

# Without the leftover: nothing to do, and no Wine process for it.
started=""
wine() { started="$started wine $*;"; }
wineserver() { started="$started wineserver $*;"; }
ensure_wine_prefix
unset -f wine wineserver
[ -z "$started" ] || fail "a prepared prefix started Wine:$started"

# With it, as a killed case leaves it, beside another program's settings.
printf '\n%s 1798836108\n"mpr"="native"\n\n%s 1798836108\n"mpr"="native"\n' \
  "$saver_overrides" "$other_overrides" >> "$WINEPREFIX/user.reg"
holds "$saver_overrides" '"mpr"="native"' || fail "the leftover was not planted"
ensure_wine_prefix
if holds "$saver_overrides" "" || holds "$saver_key" ""; then
  fail "the saver's per-program settings are still there"
fi
holds "$other_overrides" '"mpr"="native"' || fail "another program's settings went too"
holds "$FONT_REPLACEMENTS_SECTION" "$FONT_REPLACEMENT_VALUE" || fail "the font replacement went"
holds '[Software\\Wine\\WineDbg]' '"ShowCrashDialog"=dword:00000000' || fail "the crash dialog setting went"

[ "$failures" -eq 0 ] && echo "ensure_wine_prefix clears the saver's leftover settings"
exit "$failures"
