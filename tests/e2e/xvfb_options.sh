#!/bin/sh
# The options screen in a real X server: xdotool opens it with the options
# button, chooses the "Jewels 1" theme and the "30 x 27" board and presses
# play; a screenshot shows the new board.
# Usage: xvfb_options.sh GAME_DIR [SHOT_DIR]
set -eu
. "$(dirname "$0")/xvfb_common.sh"
shot_dir=${2:-}
make_game_folder "$1" puzzle-xvfb
printf '0 0 0 18 16 3 31 0 1 1 1 1 1 1 1 fruits1.tls\r\ndefault.bkg\r\n' >"$work/same.ini"

start_xvfb

# The script captures played.png once the options screen has been and the
# board stands still again.
start_game "waitfor options 120000
waitfor board 120000
shot $work/played.png
"
xdotool mousemove 1000 5
import -window root "$work/before.png"
# Widgets on a 1024 x 768 screen stand where the design puts them.
press() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 1
}
differs() {
    n=$(compare -metric AE -fuzz 2% -extract 700x500+250+150 "$1" "$2" null: 2>&1 || true)
    case $n in
    '' | *[!0-9]*) return 1 ;;
    esac
    [ "$n" -gt 100000 ]
}
# A loaded machine may take longer to be ready for presses, and to show
# what a press did: wait for the screen to open, press again only when it
# did not in 10 s.
opened=
for _ in 1 2 3; do
    press 110 410 # options
    xdotool mousemove 1000 5
    for _ in $(seq 20); do
        sleep 0.5
        import -window root "$work/options.png"
        if differs "$work/before.png" "$work/options.png"; then
            opened=1
            break
        fi
    done
    [ -n "$opened" ] && break
done
press 830 311 # Jewels 1
press 650 342 # 30 x 27
press 865 615 # play
xdotool mousemove 1000 5
wait_file "$work/played.png" || { echo "no board after play"; cat "$work/game.log"; exit 1; }
import -window root "$work/after.png"
[ -n "$shot_dir" ] && cp "$work/before.png" "$work/options.png" "$work/after.png" "$shot_dir/"
quit_game

# The options screen covered the board; the new board of jewels differs from
# the fruits before it almost everywhere.
covered=$(compare -metric AE -fuzz 2% -extract 700x500+250+150 "$work/before.png" \
    "$work/options.png" null: 2>&1 || true)
changed=$(board_change "$work/before.png" "$work/after.png")
echo "pixels changed by the options screen: $covered, on the new board: $changed"
for n in "$covered" "$changed"; do
    case $n in
    '' | *[!0-9]*) echo "compare failed"; exit 1 ;;
    esac
done
[ "$covered" -gt 100000 ] || { echo "the options screen did not open"; exit 1; }
[ "$changed" -gt 200000 ] || { echo "no new board"; exit 1; }
grep -q '^0 0 0 30 27 .* jewels1.tls' "$work/same.ini" ||
    { echo "the choices were not kept:"; cat "$work/same.ini"; exit 1; }
echo "xvfb options: ok"
