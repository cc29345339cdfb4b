#!/bin/sh
# The game in a real X server: xdotool clicks a group, a screenshot shows it
# gone. One kind of tile makes the whole board one group, so any tile will do.
# Usage: xvfb_smoke.sh GAME_DIR
set -eu
. "$(dirname "$0")/xvfb_common.sh"
make_game_folder "$1" puzzle-xvfb
printf '0 0 0 18 15 1 31 0 1 1 1 1 1 1 3 fruits1.tls\r\ndefault.bkg\r\n' >"$work/same.ini"

start_xvfb

# A cleared board asks for the player's name.
start_game "waitfor name 60000
shot $work/cleared.png
"
xdotool mousemove 5 5
import -window root "$work/before.png"
# The middle of the board: area 204..984 x 19..749.
xdotool mousemove 594 384 click 1
wait_file "$work/cleared.png" || { echo "the board was not cleared"; cat "$work/game.log"; exit 1; }
xdotool mousemove 5 5
import -window root "$work/after.png"
quit_game

# How much of the board area changed: most of it, when the tiles are gone.
changed=$(board_change "$work/before.png" "$work/after.png")
echo "pixels changed on the board: $changed"
case $changed in
'' | *[!0-9]*) echo "compare failed"; exit 1 ;;
esac
[ "$changed" -gt 100000 ] || { echo "the group was not removed"; exit 1; }
[ -s "$work/same.ini" ] || { echo "no settings written"; exit 1; }
echo "xvfb smoke: ok"
