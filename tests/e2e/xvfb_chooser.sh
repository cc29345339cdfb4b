#!/bin/sh
# The save and load buttons with the desktop's real file chooser in a virtual
# X server: xdotool types a name into the save chooser, the game writes that
# saved game into its folder; the load chooser opened over the game and
# cancelled with Escape changes nothing.
# Usage: xvfb_chooser.sh GAME_DIR
set -eu
game_dir=$1
work=$(mktemp -d /tmp/puzzle-xvfb-chooser.XXXXXX)
server=
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for f in "$game_dir"/*; do
    case $(basename "$f") in
    puzzle) cp "$f" "$work/" ;;
    same.ini | scores*.dat | sav.tmp | videomem.txt | *.sav) ;;
    *) ln -s "$f" "$work/" ;;
    esac
done

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
export GSETTINGS_BACKEND=memory
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

SDL_AUDIODRIVER=dummy "$work/puzzle" --size 1024x768 >"$work/game.log" 2>&1 &
game=$!
sleep 6
# Save (second button of the bar): the chooser opens with the name field
# focused; the name gets the default extension.
xdotool mousemove 110 104 click 1
sleep 3
import -window root "$work/save.png"
xdotool type --delay 50 mygame
xdotool key Return
sleep 2
[ -s "$work/mygame.sav" ] || {
    echo "the save chooser did not save mygame.sav"
    ls "$work"
    cat "$work/game.log"
    exit 1
}
# Load (first button), then Escape in the chooser: nothing is loaded, and
# the game takes keys again (Escape then ends it).
cp "$work/mygame.sav" "$work/before.sav"
xdotool mousemove 110 70 click 1
sleep 3
xdotool key Escape
sleep 2
kill -0 "$game" 2>/dev/null || { echo "Escape in the chooser reached the game"; exit 1; }
xdotool mousemove 5 5 key Escape
for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
    echo "the game did not end after Escape"
    exit 1
fi
wait "$game" || { echo "the game ended with an error"; cat "$work/game.log"; exit 1; }
game=
cmp -s "$work/mygame.sav" "$work/before.sav" || { echo "the saved game changed"; exit 1; }
[ -s "$work/same.ini" ] || { echo "no settings written"; exit 1; }
echo "xvfb chooser: ok"
