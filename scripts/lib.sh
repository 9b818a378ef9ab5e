# Shared pieces of the scripts: the build, a private X display and a
# private Wine prefix, and stopping everything they started.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
STARTED_XVFB=""

export WINEDEBUG=-all
# Prefix creation would offer to download Mono and Gecko, which nobody needs.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${ORVANTA_WINEPREFIX:-$BUILD/wineprefix}"

configure_and_build() {
  local werror="${1:-OFF}"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-i686.cmake" \
    -DORVANTA_WERROR="$werror" >/dev/null
  cmake --build "$BUILD"
}

build_x86_64() {
  cmake -S "$ROOT" -B "$BUILD/x86_64" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-x86_64.cmake" \
    -DORVANTA_WERROR=ON -DORVANTA_TESTS=OFF >/dev/null
  cmake --build "$BUILD/x86_64" --target orvanta
}

# Starts a private Xvfb of the given size and exports DISPLAY.
start_private_display() {
  local size="${1:-1024x768x24}" n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "$size" -nolisten tcp >/dev/null 2>&1 &
  STARTED_XVFB=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.05
  done
  echo "Xvfb did not start" >&2
  return 1
}

# The preview card's labels are set in "Times New Roman", which Wine lacks;
# "Liberation Serif" (fonts-liberation) has the same metrics, so the card
# keeps its Windows look. Wine's replacement key gives the one the other's name.
FONT_REPLACEMENTS_KEY='HKCU\Software\Wine\Fonts\Replacements'
FONT_REPLACEMENTS_SECTION='[Software\\Wine\\Fonts\\Replacements]'
FONT_REPLACEMENT_VALUE='"Times New Roman"="Liberation Serif"'

# True when the prefix's saved user registry already holds the replacement;
# read from the file, so a start needs no Wine process to find it there.
has_font_replacement() {
  [ -f "$WINEPREFIX/user.reg" ] &&
    SECTION="$FONT_REPLACEMENTS_SECTION" VALUE="$FONT_REPLACEMENT_VALUE" awk '
      /^\[/ { inside = $1 == ENVIRON["SECTION"] }
      inside && $0 == ENVIRON["VALUE"] { found = 1 }
      END { exit !found }' "$WINEPREFIX/user.reg"
}

# The e2e tests give orvanta.scr its own DLL load order (mpr) for as long as
# a case runs. A test killed midway leaves it in the prefix, where it holds
# for every orvanta.scr started there: a later "/A" finds no mpr, or a
# stand-in that is not there.
SAVER_APP_DEFAULTS_KEY='HKCU\Software\Wine\AppDefaults\orvanta.scr'

# True when the prefix's saved user registry holds that key or one below
# it. Wine's registry names ignore case.
has_saver_app_defaults() {
  [ -f "$WINEPREFIX/user.reg" ] &&
    awk '
      { line = tolower($0) }
      index(line, "[software\\\\wine\\\\appdefaults\\\\orvanta.scr]") == 1 ||
        index(line, "[software\\\\wine\\\\appdefaults\\\\orvanta.scr\\\\") == 1 { found = 1 }
      END { exit !found }' "$WINEPREFIX/user.reg"
}

# Makes the Wine prefix once; a prefix that exists is kept, gets the font
# replacement if an earlier run made it without, and loses what a killed
# test left of the saver's load order.
ensure_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    # A crashing program would otherwise sit in the debugger's window.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver -w
  fi
  if ! has_font_replacement; then
    wine reg add "$FONT_REPLACEMENTS_KEY" /v 'Times New Roman' /t REG_SZ /d 'Liberation Serif' /f >/dev/null 2>&1
    # The server writes user.reg when it ends.
    wineserver -w
  fi
  if has_saver_app_defaults; then
    wine reg delete "$SAVER_APP_DEFAULTS_KEY" /f >/dev/null 2>&1
    wineserver -w
  fi
}

# Starts one Wine server for the run, with Wine's own services and desktop
# process up before any test: processes that Wine starts on demand would
# otherwise inherit a test's output pipes and keep CTest waiting.
start_wine() {
  wineserver -p
  wineboot </dev/null >/dev/null 2>&1
}

stop_everything() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$STARTED_XVFB" ]; then
    kill "$STARTED_XVFB" 2>/dev/null || true
    wait "$STARTED_XVFB" 2>/dev/null || true
  fi
}
