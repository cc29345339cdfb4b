#!/bin/bash
# The setup wizard in a real X server with GTK: walks the pages with the
# keyboard as a person would (the About box from the page menu, Next, Back,
# Next, Finish) and takes a screenshot of each page; checks each window
# appears with its title and the installation ends up in place.
# Usage: xvfb_setup.sh SOURCE_DIR BUILD_DIR [SHOTS_DIR]
set -euo pipefail
# start_xvfb; the cleanup below is this script's own.
. "$(dirname "$0")/../e2e/xvfb_common.sh"
source_dir=$1
build=$2
work=$(mktemp -d /tmp/setup-xvfb.XXXXXX)
shots=${3:-$work/shots}
server=
setup_pid=
cleanup() {
    [ -n "$setup_pid" ] && kill "$setup_pid" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$shots"

export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config
export XDG_CACHE_HOME=$work/cache TMPDIR=$work/tmp GSETTINGS_BACKEND=memory
export NO_AT_BRIDGE=1 SDL_AUDIODRIVER=dummy
unset SETUP_SCRIPT WAYLAND_DISPLAY
mkdir -p "$HOME/Desktop" "$XDG_DATA_HOME/dravolin" "$TMPDIR" "$work/opt"
printf 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\tProgramFilesDir\t%s\n' "$work/opt" \
    > "$XDG_DATA_HOME/dravolin/registry.txt"
"$source_dir/scripts/make-package" "$build" "$work/package" > /dev/null
# When screenshots are asked for, large files keep the progress page up long
# enough to be seen.
if [ $# -ge 3 ]; then
    for i in $(seq 16); do
        head -c 50000000 /dev/zero > "$work/package/ballast$i.bin"
        echo "ballast$i.bin" >> "$work/package/package.manifest"
    done
fi

start_xvfb

printf 'close\n' > "$work/close.script"
( cd "$work/package" && PUZZLE_SCRIPT=$work/close.script exec ./setup ) > "$work/setup.log" 2>&1 &
setup_pid=$!

# Prints the id of a visible window with exactly this title, other than the
# window $2 when given, waiting up to $3 seconds (30 by default); fails when
# there is none. A window that closes during a search makes xdotool fail
# with an X error: the search is simply repeated.
find_window() {
    local id= until=$(($(date +%s) + ${3:-30}))
    while [ "$(date +%s)" -lt "$until" ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-}" | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
# As find_window, then focuses the window and lets it paint; ends the test
# (on standard error, so a caller's $(...) cannot swallow it) when none came.
window() {
    local id
    id=$(find_window "$@") || { echo "no window \"$1\"" >&2; cat "$work/setup.log" >&2; exit 1; }
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    sleep 0.7
    echo "$id"
}
shot() {
    import -window root "$shots/$1.png"
}

window "Install ZarvelnikSame" > /dev/null
shot 1-welcome
xdotool key alt+space
sleep 0.5
xdotool key Down Return
window "Dravolin" > /dev/null
shot 2-about
xdotool key Return
window "Install ZarvelnikSame" > /dev/null
xdotool key Return
window "Destination folder" > /dev/null
shot 3-destination
xdotool key Return
window "Desktop Shortcut and Menu Options" > /dev/null
shot 4-options
xdotool key alt+b
sleep 0.7
shot 5-destination-again
xdotool key Return
window "Desktop Shortcut and Menu Options" > /dev/null
xdotool key Return
if [ $# -ge 3 ]; then
    timeout 20 xdotool search --sync --onlyvisible --name "^ZarvelnikSame\$" > /dev/null \
        || { echo "no progress page"; exit 1; }
    sleep 0.2
    shot 6-progress
fi
for _ in $(seq 100); do
    kill -0 "$setup_pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$setup_pid" 2>/dev/null && { echo "setup did not end"; exit 1; }
setup_pid=
[ -x "$work/opt/ZarvelnikSame/puzzle" ] || { echo "not installed"; cat "$work/setup.log"; exit 1; }
[ -f "$XDG_DATA_HOME/applications/ZarvelnikSame/ZarvelnikSame.desktop" ] || { echo "no entry"; exit 1; }

# The uninstaller asks in a GTK message box, then reports.
"$work/opt/ZarvelnikSame/uninstall" > "$work/uninstall.log" 2>&1 &
uninstall_pid=$!
question=$(window "Uninstall ZarvelnikSame")
shot 7-uninstall-question
# Without a window manager the keyboard goes where the pointer is. On a busy
# machine a key can reach the box before it takes the focus and be lost: it
# is sent again while the question is still up. The report has the
# question's title.
done_box=
for _ in $(seq 10); do
    if xdotool search --onlyvisible --name "^Uninstall ZarvelnikSame\$" 2>/dev/null | grep -qx "$question"; then
        xdotool windowfocus --sync "$question" 2>/dev/null || true
        xdotool mousemove --window "$question" 20 20 2>/dev/null || true
        xdotool key Return
    fi
    done_box=$(find_window "Uninstall ZarvelnikSame" "$question" 3) && break
done
[ -n "$done_box" ] || { echo "no report after the question"; cat "$work/uninstall.log"; exit 1; }
sleep 0.7
xdotool mousemove --window "$done_box" 20 20
xdotool key Return
for _ in $(seq 50); do
    kill -0 "$uninstall_pid" 2>/dev/null || break
    sleep 0.2
done
[ ! -e "$XDG_DATA_HOME/applications/ZarvelnikSame" ] || { echo "menu entry stays"; exit 1; }
[ ! -e "$work/opt/ZarvelnikSame/puzzle" ] || { echo "game stays"; exit 1; }
echo "wizard walked; screenshots in $shots"
