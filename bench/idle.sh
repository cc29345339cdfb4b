#!/usr/bin/env bash
# What the game costs a desktop while it sits still and while it is played:
# the real program under Xvfb at 1920 x 1080 and 1024 x 768, and beside it
# sgt-samegame (Debian package sgt-puzzles) when that is installed.
#
# For each screen size and program it prints:
#   start-to-board  seconds from start until the window is up and start-up work is done
#   idle            CPU % of one core over the idle phase, nothing touched
#   hover           ... with the pointer moving slowly over the board
#   click           ... with a click on the board every 300 ms
#   peak-rss        the program's peak resident memory (MB)
# CPU is the program's own (all threads, from /proc); "x" is the X server's
# share over the same phase. The machine may be busy with other work: CPU
# time is counted, not wall time, so the figures hold up under load, but run
# it three times and take the median.
#
# Usage: bench/idle.sh [game folder] (default build/game)
# Environment: PHASE_SECONDS (default 30), SIZES (default "1920x1080 1024x768"),
# SDL_AUDIODRIVER (default dummy: the music is decoded as with a sound card).
set -u

here=$(cd "$(dirname "$0")/.." && pwd)
gamedir=$(cd "${1:-$here/build/game}" && pwd) || exit 1
phase=${PHASE_SECONDS:-30}
sizes=${SIZES:-"1920x1080 1024x768"}
peer=$(command -v sgt-samegame || ls /usr/games/sgt-samegame 2>/dev/null || true)
hz=$(getconf CLK_TCK)

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "idle.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$gamedir/puzzle" ] || { echo "idle.sh: no $gamedir/puzzle (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xpid=""
apid=""
cleanup() {
    [ -n "$apid" ] && kill "$apid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

now() { date +%s.%N; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

# CPU % of one core used by $1 (and the X server) while "$2" runs for $phase seconds.
measure() {
    local pid=$1 action=$2
    local p0 x0 t0 p1 x1 t1
    p0=$(ticks "$pid"); x0=$(ticks "$xpid"); t0=$(now)
    "$action" "$pid"
    p1=$(ticks "$pid"); x1=$(ticks "$xpid"); t1=$(now)
    awk -v p="$((p1 - p0))" -v x="$((x1 - x0))" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
        'BEGIN { printf "%6.2f %%  (x %5.2f %%)", 100 * p / hz / (t1 - t0), 100 * x / hz / (t1 - t0) }'
}

# The window of the program and its place.
geometry() {
    local id
    id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$id")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# The board's area inside the window: the middle of the game's board area,
# or the middle of the peer's window.
board_point() {
    local x y w h
    read -r x y w h <<<"$geom"
    echo $((x + w * (35 + RANDOM % 30) / 100)) $((y + h * (25 + RANDOM % 40) / 100))
}

idle_phase() { sleep "$phase"; }
hover_phase() {
    local end=$((SECONDS + phase))
    while [ $SECONDS -lt $end ]; do
        # shellcheck disable=SC2046
        xdotool mousemove $(board_point)
        sleep 1
    done
}
click_phase() {
    local end=$((SECONDS + phase))
    while [ $SECONDS -lt $end ]; do
        # shellcheck disable=SC2046
        xdotool mousemove $(board_point) click 1
        sleep 0.3
    done
}

# Seconds from `started` until the program has its window up and its
# start-up work done: the first 300 ms after the window appeared in which it
# used at most 2 clock ticks (the board is on the screen and only the idle
# work of the game goes on). Grabbing the screen to see the board would be
# too slow to tell tenths of a second on a busy machine.
start_to_board() {
    local pid=$1 started=$2 quiet="" before
    local deadline=$((SECONDS + 60))
    until geometry "$pid" >/dev/null; do
        [ $SECONDS -lt $deadline ] || break
        sleep 0.02
    done
    while [ $SECONDS -lt $deadline ]; do
        quiet=$(now)
        before=$(ticks "$pid")
        sleep 0.3
        [ $(($(ticks "$pid") - before)) -le 2 ] && break
    done
    awk -v a="$started" -v b="${quiet:-$(now)}" 'BEGIN { printf "%.2f s", b - a }'
}

run() {
    local name=$1 size=$2
    shift 2
    local started pid board
    xdotool mousemove 0 0
    started=$(now)
    (cd "$gamedir" && exec "$@") >"$work/$name.log" 2>&1 &
    pid=$!
    board=$(start_to_board "$pid" "$started")
    geom=$(geometry "$pid") || { echo "$size $name: no window"; kill "$pid"; return; }
    xdotool mousemove 0 0
    sleep 1
    printf '%-10s %-13s start-to-board %s\n' "$size" "$name" "$board"
    printf '%-10s %-13s idle   %s\n' "$size" "$name" "$(measure "$pid" idle_phase)"
    printf '%-10s %-13s hover  %s\n' "$size" "$name" "$(measure "$pid" hover_phase)"
    printf '%-10s %-13s click  %s\n' "$size" "$name" "$(measure "$pid" click_phase)"
    printf '%-10s %-13s peak-rss %s MB\n' "$size" "$name" \
        "$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

for size in $sizes; do
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xpid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    export GSETTINGS_BACKEND=memory
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} run puzzle "$size" ./puzzle
    if [ -n "$peer" ]; then
        run sgt-samegame "$size" "$peer"
    fi
    kill "$xpid" 2>/dev/null
    wait "$xpid" 2>/dev/null
    xpid=""
    rm -f "$work/display"
done
