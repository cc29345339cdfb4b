#!/usr/bin/env bash
# How long the game takes to end after its Exit button is clicked, beside
# sgt-samegame (Debian package sgt-puzzles) quitting with Ctrl+Q when that
# is installed: the real programs under Xvfb with openbox, at each screen
# size, each closed several times.
#
# For each screen size and program it prints the seconds from the click (the
# key for the peer) until the process has ended, each run and their median,
# and for the game whether "same.ini" was written after the click.
# The machine may be busy with other work: take the median, and run it again
# when a figure stands out.
#
# Usage: bench/exit.sh [game folder] (default build/game)
# Environment: RUNS (default 5), SIZES (default "1920x1080 1024x768 800x600"),
# SDL_AUDIODRIVER (default dummy: the music plays as with a sound card).
set -u

here=$(cd "$(dirname "$0")/.." && pwd)
gamedir=$(cd "${1:-$here/build/game}" && pwd) || exit 1
runs=${RUNS:-5}
sizes=${SIZES:-"1920x1080 1024x768 800x600"}
peer=$(command -v sgt-samegame || ls /usr/games/sgt-samegame 2>/dev/null || true)

for tool in Xvfb xdotool openbox; do
    command -v "$tool" >/dev/null || { echo "exit.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$gamedir/puzzle" ] || { echo "exit.sh: no $gamedir/puzzle (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xpid=""
wmpid=""
cleanup() {
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

now() { date +%s.%N; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

# The program's visible window.
window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1; }

# Waits until the program has its window up and its start-up work done: the
# first 300 ms after the window appeared in which it used at most 2 clock
# ticks. False when it never got there within a minute.
wait_ready() {
    local pid=$1 before deadline=$((SECONDS + 60))
    until [ -n "$(window_of "$pid")" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.02
    done
    while [ $SECONDS -lt $deadline ]; do
        before=$(ticks "$pid")
        sleep 0.3
        [ $(($(ticks "$pid") - before)) -le 2 ] && return 0
    done
    return 1
}

# Seconds from now until the process has ended (60 s at most).
until_gone() {
    local pid=$1 started=$2 deadline=$((SECONDS + 60))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        sleep 0.005
    done
    awk -v a="$started" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One run of the game: start, wait, click Exit, time the end.
game_run() {
    local pid id x y w h started seconds written=no
    (cd "$gamedir" && exec ./puzzle) >"$work/game.log" 2>&1 &
    pid=$!
    wait_ready "$pid" || { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; echo "none -"; return; }
    id=$(window_of "$pid")
    eval "$(xdotool getwindowgeometry --shell "$id")"
    x=$X y=$Y w=$WIDTH h=$HEIGHT
    # The Exit button, the last of the bar's column in the 1024 x 768 design.
    xdotool mousemove $((x + 110 * w / 1024)) $((y + 478 * h / 768))
    sleep 0.5
    touch "$work/clicked"
    started=$(now)
    xdotool click 1
    seconds=$(until_gone "$pid" "$started")
    wait "$pid" 2>/dev/null
    [ "$gamedir/same.ini" -nt "$work/clicked" ] && written=yes
    echo "$seconds $written"
}

# One run of the peer: start, wait, Ctrl+Q, time the end.
peer_run() {
    local pid started seconds
    (cd "$work" && exec "$peer") >"$work/peer.log" 2>&1 &
    pid=$!
    wait_ready "$pid" || { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; echo "none"; return; }
    # The peer's window takes the keys, as the window under a player's
    # pointer would.
    xdotool windowactivate "$(window_of "$pid")" 2>/dev/null
    sleep 0.5
    started=$(now)
    xdotool key ctrl+q
    seconds=$(until_gone "$pid" "$started")
    wait "$pid" 2>/dev/null
    echo "$seconds"
}

for size in $sizes; do
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xpid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    export GSETTINGS_BACKEND=memory
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    openbox >"$work/openbox.log" 2>&1 &
    wmpid=$!
    sleep 1
    all="" settings=""
    for _ in $(seq "$runs"); do
        read -r seconds written < <(game_run)
        all="$all $seconds"
        settings="$settings $written"
    done
    printf '%-10s %-13s exit %s s (median of%s)  same.ini written:%s\n' "$size" puzzle \
        "$(echo "$all" | median)" "$all" "$settings"
    if [ -n "$peer" ]; then
        all=""
        for _ in $(seq "$runs"); do
            all="$all $(peer_run)"
        done
        printf '%-10s %-13s exit %s s (median of%s)\n' "$size" sgt-samegame \
            "$(echo "$all" | median)" "$all"
    fi
    kill "$wmpid" "$xpid" 2>/dev/null
    wait "$wmpid" "$xpid" 2>/dev/null
    wmpid="" xpid=""
    rm -f "$work/display"
done
