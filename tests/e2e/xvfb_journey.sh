#!/bin/sh
# A new player's way through the screens, with the mouse, in a real X server
# with a window manager (openbox): options -> Endless -> Play, removals, the
# options screen left without Play, a game saved to another folder and
# loaded back, the end of a game with the name entered and finished with
# the OK button, the hall of fame, and Exit. xdotool moves and presses the
# mouse; the game's input script waits for each screen the presses lead
# to, captures it and answers the file choosers; this script then checks
# the saved games, the frames and the files left.
# Usage: xvfb_journey.sh GAME_DIR [WIDTHxHEIGHT] [SHOT_DIR]
set -eu
. "$(dirname "$0")/xvfb_common.sh"
size=${2:-1024x768}
shot_dir=${3:-}
W=${size%x*}
H=${size#*x}
make_game_folder "$1" puzzle-xvfb-journey
# Same, Medium, 18 x 15, three kinds: the board of a first run.
printf '0 0 0 18 15 3 31 0 1 1 1 1 1 1 2 fruits1.tls\r\ndefault.bkg\r\n' >"$work/same.ini"
mkdir "$work/elsewhere"

# A Same game of 18 x 15 tiles all of one kind, three kinds in play: one
# click clears it and finishes the game with a score for the hall of fame.
{
    printf '0\n0 \n0\n0\n0\n0\n0\n0\n18\n15\n3\n31\n0\n0\n 0 1 2fruits1.tls\n'
    i=0
    while [ $i -lt 270 ]; do
        printf '\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 '
        i=$((i + 1))
    done
} >"$work/finish.sav"

start_xvfb "$size"
export GSETTINGS_BACKEND=memory
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
until=$(($(date +%s) + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ "$(date +%s)" -lt "$until" ] || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }
    sleep 0.1
done

# Widgets stand at their 1024 x 768 design places scaled to the screen;
# clicks go to their middles. The pointer then leaves the board (a group
# under it glows, and a glowing board never stands still).
press() {
    xdotool mousemove $(($1 * W / 1024)) $(($2 * H / 768))
    sleep 0.2
    xdotool click 1
    sleep 0.2
    xdotool mousemove 5 5
}
bar() { press 110 $((70 + 34 * $1)); } # 0 Load, 1 Save, 10 Options, 12 Exit
radio() { press $(($1 + 15)) $(($2 + 13)); }
# The board's tile centres, as the game lays out an 18 x 15 board.
left=$((W / 5)) top=$((H / 40)) right=$((W - W / 25)) bottom=$((H - H / 40))
tile=$(((right - left) / 18))
[ $(((bottom - top) / 15)) -lt "$tile" ] && tile=$(((bottom - top) / 15))
ox=$(((right - 18 * tile - left) / 2 + left))
oy=$(((bottom - 15 * tile - top) / 2 + top))
tile_press() {
    xdotool mousemove $((ox + $1 * tile + tile / 2)) $((oy + $2 * tile + tile / 2)) click 1
    sleep 0.1
}
# Presses spread over the board: with four kinds, some hit a group. (A
# chooser's answer waits ten seconds for its chooser: these are quick.)
removals() {
    for row in 2 7 12; do
        for column in 1 5 9 13 16; do
            tile_press $column $row
        done
    done
    xdotool mousemove 5 5
}
# Waits until the game's script has written the file (a capture it takes
# once the game shows what it waits for, or a saved game).
reach() { wait_file "$work/$1" || fail "the game did not get to $1"; }
fail() {
    echo "$1"
    [ -n "$game" ] && cat "$work/game.log"
    exit 1
}

# The game's script waits for each screen the presses lead to and captures
# it; it answers each chooser the presses open. A chooser's answer waits for
# that chooser, so the waits after it need the presses that follow.
cat >"$work/script" <<END
move 5 5
waitfor board 60000
shot $work/ready.png
waitfor options 60000
shot $work/options.png
waitfor board 60000
shot $work/endless.png
choose endless.sav
choose removed.sav
waitfor options 60000
shot $work/choosing.png
waitfor board 60000
shot $work/back.png
choose back.sav
choose later.sav
choose $work/elsewhere/mine.sav
choose $work/elsewhere/mine.sav
waitfor board 60000
shot $work/reloaded.png
choose reloaded.sav
choose finish.sav
waitfor board 60000
shot $work/loaded.png
waitfor name 60000
shot $work/name.png
waitfor fame 60000
shot $work/fame.png
waitfor board 60000
shot $work/after.png
END
PUZZLE_SCRIPT="$work/script" SDL_AUDIODRIVER=dummy "$work/puzzle" >"$work/game.log" 2>&1 &
game=$!
pointer_off_board
reach ready.png
# Options -> Endless (at Easy) -> Play; the new game saved.
bar 10
reach options.png
radio 275 205 # Easy
radio 455 236 # Endless
press 865 615 # Play
reach endless.png
bar 1
reach endless.sav
# Removals, saved.
removals
bar 1
reach removed.sav
# Options, other choices, then Back: the game goes on as it was.
bar 10
reach choosing.png
radio 275 267            # Hard
radio 455 205            # Same
radio 635 $((205 + 124)) # 30 x 27
radio 815 $((205 + 93))  # Jewels 1
press 685 615            # Back
reach back.png
bar 1
reach back.sav
removals
bar 1
reach later.sav
# Saved to another folder, played on, and loaded back from there.
bar 1
reach elsewhere/mine.sav
removals
bar 0
reach reloaded.png
bar 1
reach reloaded.sav
# A game to finish: loaded, then cleared with one press.
bar 0
reach loaded.png
tile_press 9 7
xdotool mousemove 5 5
reach name.png
# The name typed, the entry finished with the box's OK button.
xdotool type --delay 50 Journey
press 594 419
reach fame.png
press 800 595 # the hall of fame's OK
reach after.png
bar 12 # Exit
# Exit ends the game at once.
for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the game did not end by its Exit button"
wait "$game" || fail "the game ended with an error"
game=
kill "$wm" 2>/dev/null || true
if [ -n "$shot_dir" ]; then
    for f in ready options endless choosing back reloaded loaded name fame after; do
        cp "$work/$f.png" "$shot_dir/"
    done
fi
grep -q 'timed out' "$work/game.log" && { cat "$work/game.log"; fail "the game's script timed out"; }

# Line n of a saved game (1: Endless, 4: score, 5: moves, 9 and 10: size,
# 11: kinds). What a game is: its header without the play time (lines 6 to
# 8), and the kind of every tile (the first number of each tile's line from
# line 16); the tiles' animation goes on while a game is saved.
line() { sed -n "$2p" "$work/$1"; }
without_time() { sed -n '1,5p;9,14p' "$work/$1" && sed -n '16,$p' "$work/$1" | cut -d' ' -f1; }
[ "$(line endless.sav 1)" = 1 ] || fail "Play did not deal an Endless game"
[ "$(line endless.sav 11)" = 4 ] || fail "Endless at Easy dealt $(line endless.sav 11) kinds, not 4"
[ "$(line endless.sav 5)" = 0 ] || fail "the new Endless game is not fresh"
[ "$(line removed.sav 5)" -gt 0 ] || fail "no group was removed"
[ "$(without_time removed.sav)" = "$(without_time back.sav)" ] ||
    fail "leaving the options screen without Play changed the game"
[ "$(line later.sav 5)" -gt "$(line back.sav 5)" ] ||
    fail "the game took no removal after the options screen"
[ ! -e "$work/mine.sav" ] || fail "the game saved to another folder was written to the game's"
[ "$(without_time elsewhere/mine.sav)" = "$(without_time reloaded.sav)" ] ||
    fail "the game loaded from another folder is not the one saved there"
[ "$(without_time later.sav)" = "$(without_time reloaded.sav)" ] ||
    fail "the game saved to another folder is not the game in play"
grep -q '^Journey$' "$work/scoressame.dat" || fail "the name was not stored"
grep -q '^0 0 0 18 15 3 ' "$work/same.ini" || fail "settings: $(cat "$work/same.ini")"
# The hall of fame covers the board: above and below its box the frame shows
# what it shows around the options screen's box, with no tile.
strip() {
    compare -metric AE -fuzz 2% -extract "$((right - left))x$((H / 20 - 2))+$left+$((top + 1))" \
        "$work/options.png" "$work/fame.png" null: 2>&1 || true
}
n=$(strip)
[ "$n" = 0 ] || fail "tiles show above the hall of fame's box ($n pixels)"
echo "xvfb journey at $size: ok"
