#!/bin/sh
# Message boxes in a real X server: F12's surface report shows as a dialog
# over the game and waits for OK; nothing of it goes to the error stream,
# and a machine without a sound card prints no sound-library complaints.
# Then the game without any display: one line, and a failing exit.
# Usage: xvfb_dialogs.sh GAME_DIR
set -eu
[ -n "${TRACE:-}" ] && set -x
. "$(dirname "$0")/xvfb_common.sh"
make_game_folder "$1" puzzle-dialogs

# Without a display: one clear line, a failing exit, no waiting.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER \
    timeout 20 "$work/puzzle" >"$work/nodisplay.log" 2>&1 || status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "without a display the game ended with $status"; cat "$work/nodisplay.log"; exit 1
fi
if [ "$(wc -l <"$work/nodisplay.log")" -ne 1 ] || ! grep -q "no display" "$work/nodisplay.log"; then
    echo "without a display the game said:"; cat "$work/nodisplay.log"; exit 1
fi

start_xvfb
export GSETTINGS_BACKEND=memory

printf 'move 5 5\nwaitfor board 60000\nkey F12\nwait 200\nkey Escape\n' >"$work/script"
# No sound device here: the game must play silently and quietly.
env -u SDL_AUDIODRIVER PUZZLE_SCRIPT="$work/script" "$work/puzzle" --size 1024x768 \
    >"$work/game.log" 2>&1 &
game=$!
pointer_off_board
dialog=
# Up to a minute: the game shows its board first.
until=$(($(date +%s) + 60))
while [ "$(date +%s)" -lt "$until" ]; do
    dialog=$(xdotool search --name '^Hard/soft$' 2>/dev/null | head -n 1) && [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || { echo "no dialog appeared"; cat "$work/game.log"; exit 1; }
sleep 1
import -window root "$work/dialog.png"
# Modal: the game waits for the answer, so the Escape of the script has not
# ended it yet.
kill -0 "$game" 2>/dev/null || { echo "the game did not wait for the dialog"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The OK button spans the bottom of the dialog.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 12)) click 1
for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
    echo "the game did not end after the dialog was answered"; exit 1
fi
wait "$game" || { echo "the game ended with an error"; cat "$work/game.log"; exit 1; }
game=
if [ -s "$work/game.log" ]; then
    echo "the game wrote to its error stream:"; cat "$work/game.log"; exit 1
fi
[ -n "${DIALOG_SHOT:-}" ] && cp "$work/dialog.png" "$DIALOG_SHOT"
echo "xvfb dialogs: ok"
