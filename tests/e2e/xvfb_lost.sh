#!/bin/sh
# The X server goes away under the running game: the game ends with status 1
# and a message, having written its settings, and does not crash (its
# threads were still drawing while Xlib's own handler ran the destructors).
# Usage: xvfb_lost.sh GAME_DIR
set -eu
. "$(dirname "$0")/xvfb_common.sh"
make_game_folder "$1" puzzle-lost
# Settings the game would not write by itself (a 12 x 9 board, no music).
printf '0 0 0 12 9 3 31 0 0 1 1 1 1 1 3 fruits1.tls\r\ndefault.bkg\r\n' >"$work/same.ini"
start_xvfb
start_game ""
rm -f "$work/same.ini"
kill "$server"
wait "$server" 2>/dev/null || true
server=
status=0
wait "$game" || status=$?
game=
cat "$work/game.log"
[ "$status" -eq 1 ] || { echo "the game ended with status $status, not 1"; exit 1; }
grep -q "connection to the display was lost" "$work/game.log" ||
    { echo "no word of the lost display"; exit 1; }
grep -q '^0 0 0 12 9 3 31 0 0 ' "$work/same.ini" ||
    { echo "the settings were not written"; exit 1; }
echo "xvfb lost: ok"
