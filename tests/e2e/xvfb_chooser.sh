#!/bin/sh
# The save and load buttons with the desktop's real file chooser in a virtual
# X server: xdotool types a name into the save chooser, the game writes that
# saved game into its folder; the load chooser opened over the game and
# cancelled with Escape changes nothing.
# Usage: xvfb_chooser.sh GAME_DIR
set -eu
. "$(dirname "$0")/xvfb_common.sh"
make_game_folder "$1" puzzle-xvfb-chooser

start_xvfb
export GSETTINGS_BACKEND=memory

start_game
# Waits (up to about 10 s) for a top-level window of the given title.
wait_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
# Presses a bar button until the chooser of that title shows: on a busy
# machine the game may not take clicks yet when the first one comes.
open_chooser() {
    for _ in $(seq 12); do
        xdotool mousemove "$1" "$2" click 1
        wait_window "$3" && return 0
    done
    return 1
}
# Save (second button of the bar): the chooser opens with the name field
# focused; the name gets the default extension.
open_chooser 110 104 Save || { echo "the save chooser did not open"; cat "$work/game.log"; exit 1; }
sleep 1
import -window root "$work/save.png"
xdotool type --delay 50 mygame
# On a busy machine an Enter that follows the typing at once is now and then
# lost by the chooser: press it again while no file has come.
for _ in 1 2 3; do
    sleep 0.5
    xdotool key Return
    for _ in $(seq 40); do
        [ -s "$work/mygame.sav" ] && break
        sleep 0.1
    done
    [ -s "$work/mygame.sav" ] && break
done
[ -s "$work/mygame.sav" ] || {
    echo "the save chooser did not save mygame.sav"
    ls "$work"
    cat "$work/game.log"
    exit 1
}
# Load (first button), then Escape in the chooser: nothing is loaded, and
# the game takes keys again (Escape then ends it).
cp "$work/mygame.sav" "$work/before.sav"
# The save chooser is gone before the load chooser is asked for.
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Save$' >/dev/null 2>&1 || break
    sleep 0.1
done
open_chooser 110 70 Open || { echo "the load chooser did not open"; exit 1; }
sleep 1
xdotool key Escape
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 || break
    sleep 0.1
done
sleep 1
kill -0 "$game" 2>/dev/null || { echo "Escape in the chooser reached the game"; exit 1; }
xdotool mousemove 5 5
quit_game
cmp -s "$work/mygame.sav" "$work/before.sav" || { echo "the saved game changed"; exit 1; }
[ -s "$work/same.ini" ] || { echo "no settings written"; exit 1; }
echo "xvfb chooser: ok"
