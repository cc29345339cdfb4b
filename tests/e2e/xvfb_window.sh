#!/bin/sh
# The game in an ordinary window under a window manager (openbox) in a real
# X server: the window manager resizes it, the game is laid out anew for the
# new size (a click then leaves an undo file whose tiles lie where that size
# puts them); F10 makes it full screen as the window manager understands it;
# the choice and the window's size are remembered in window.ini.
# Usage: xvfb_window.sh GAME_DIR
set -eu
. "$(dirname "$0")/xvfb_common.sh"
command -v openbox >/dev/null || { echo "openbox is missing: skipped"; exit 0; }
make_game_folder "$1" puzzle-window
printf '0 0 0 18 15 3 31 0 1 1 1 1 1 1 1 fruits1.tls\r\ndefault.bkg\r\n' >"$work/same.ini"
printf 'window 800 600\n' >"$work/window.ini"

start_xvfb
openbox >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; cleanup' EXIT
until=$(($(date +%s) + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ "$(date +%s)" -lt "$until" ] || { echo "openbox did not start"; exit 1; }
    sleep 0.1
done

# Ready once the first board stands still; after the resize, once the
# rebuild's loading box has been shown and the board stands still again.
{
    echo "move 5 5"
    echo "waitfor board 60000"
    echo "shot $work/ready.png"
    echo "waitfor loading 60000"
    echo "waitfor board 60000"
    echo "shot $work/resized.png"
} >"$work/script"
# A board named by its code, so that the top left tile clicked below is in a
# group of five (a dealt board might put a lone tile there: no removal, no
# undo file).
PUZZLE_SCRIPT="$work/script" SDL_AUDIODRIVER=dummy "$work/puzzle" --window --board 12T4-WX92-5ZAGJ \
    >"$work/game.log" 2>&1 &
game=$!
wait_file "$work/ready.png" || { echo "the game showed no board"; cat "$work/game.log"; exit 1; }

window=$(xdotool search --name '^ZarvelnikSame$' | head -n 1)
[ -n "$window" ] || { echo "no game window"; exit 1; }
# Framed by the window manager: its frame is another window than its own.
xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '= [1-9]' ||
    { echo "the window has no frame"; xprop -id "$window"; exit 1; }
xdotool windowsize "$window" 900 650
wait_file "$work/resized.png" || { echo "no new layout after the resize"; cat "$work/game.log"; exit 1; }

# The client area's size and place on the screen.
size=$(xwininfo -id "$window" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}')
[ "$size" = 900x650 ] || { echo "the window is $size, not 900x650"; exit 1; }
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {print $4}')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y:/ {print $4}')

# The board of an 18 x 15 game on a 900 x 650 screen (see BoardGeometry).
tile=$(( (900 - 900 / 25 - 900 / 5) / 18 ))
rows_tile=$(( (650 - 650 / 40 - 650 / 40) / 15 ))
[ "$rows_tile" -lt "$tile" ] && tile=$rows_tile
origin_x=$(( (900 - 900 / 25 - 18 * tile - 900 / 5) / 2 + 900 / 5 ))
origin_y=$(( (650 - 650 / 40 - 15 * tile - 650 / 40) / 2 + 650 / 40 ))
rm -f "$work/sav.tmp"
xdotool mousemove $((left + origin_x + tile / 2)) $((top + origin_y + tile / 2))
sleep 0.3
xdotool click 1
wait_file "$work/sav.tmp" || { echo "the click left no undo file"; exit 1; }
# The first tile line after the tileset's name: kind, mark, drawn x and y,
# home x and y.
home=$(awk 'found && NF > 5 {print $5 " " $6; exit} /fruits1.tls/ {found=1}' "$work/sav.tmp")
[ "$home" = "$origin_x $origin_y" ] ||
    { echo "the first tile is at $home, not $origin_x $origin_y"; exit 1; }

# F10 asks the window manager for full screen: the state is set and the
# window covers the screen.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key F10
until=$(($(date +%s) + 60))
until xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN &&
    xwininfo -id "$window" | grep -q '^  Width: 1024' &&
    xwininfo -id "$window" | grep -q 'Absolute upper-left Y:  0'; do
    [ "$(date +%s)" -lt "$until" ] ||
        { echo "not full screen after F10"; xprop -id "$window"; xwininfo -id "$window"; exit 1; }
    sleep 0.1
done

quit_game
grep -qx 'screen 900 650' "$work/window.ini" ||
    { echo "window.ini: $(cat "$work/window.ini")"; exit 1; }
echo "xvfb window: ok"
