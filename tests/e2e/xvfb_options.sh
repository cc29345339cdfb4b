#!/bin/sh
# The options screen in a real X server: xdotool opens it with the options
# button, chooses the "Jewels 1" theme and the "30 x 27" board and presses
# play; a screenshot shows the new board.
# Usage: xvfb_options.sh GAME_DIR [SHOT_DIR]
set -eu
game_dir=$1
shot_dir=${2:-}
work=$(mktemp -d /tmp/puzzle-xvfb.XXXXXX)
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
printf '0 0 0 18 16 3 31 0 1 1 1 1 1 1 1 fruits1.tls\r\ndefault.bkg\r\n' >"$work/same.ini"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

SDL_AUDIODRIVER=dummy "$work/puzzle" --size 1024x768 >"$work/game.log" 2>&1 &
game=$!
sleep 5
xdotool mousemove 1000 5
sleep 0.5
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
# A loaded machine may take longer to be ready for presses: press again
# until the screen opens.
for _ in 1 2 3 4 5; do
    press 110 410 # options
    xdotool mousemove 1000 5
    sleep 0.5
    import -window root "$work/options.png"
    differs "$work/before.png" "$work/options.png" && break
    sleep 2
done
press 830 311 # Jewels 1
press 650 342 # 30 x 27
press 865 615 # play
xdotool mousemove 1000 5
sleep 4
import -window root "$work/after.png"
[ -n "$shot_dir" ] && cp "$work/before.png" "$work/options.png" "$work/after.png" "$shot_dir/"
xdotool key Escape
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

# The options screen covered the board; the new board of jewels differs from
# the fruits before it almost everywhere.
covered=$(compare -metric AE -fuzz 2% -extract 700x500+250+150 "$work/before.png" \
    "$work/options.png" null: 2>&1 || true)
changed=$(compare -metric AE -fuzz 2% -extract 780x700+204+30 "$work/before.png" \
    "$work/after.png" null: 2>&1 || true)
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
