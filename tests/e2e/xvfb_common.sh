# Shared by the scripts that run the game in a virtual X server; sourced.

# Makes a scratch game folder "$work" from GAME_DIR (the program copied, every
# data file linked, no settings, scores or saved games) and removes it, the
# game ("$game") and the server ("$server") on exit.
make_game_folder() {
    game_dir=$(cd "$1" && pwd)
    work=$(mktemp -d "/tmp/$2.XXXXXX")
    server=
    game=
    trap cleanup EXIT
    for f in "$game_dir"/*; do
        case $(basename "$f") in
        puzzle) cp "$f" "$work/" ;;
        same.ini | window.ini | scores*.dat | sav.tmp | videomem.txt | *.sav) ;;
        *) ln -s "$f" "$work/" ;;
        esac
    done
}

# Starts the game (a 1024 x 768 screen, no sound) and waits until its first
# board stands still. The game's input script tells: it captures
# "$work/ready.png" then, and runs the lines given after it (waits that
# capture a file when the game got somewhere: see wait_file).
start_game() {
    {
        echo "move 5 5"
        echo "waitfor board 60000"
        echo "shot $work/ready.png"
        printf '%s' "${1:-}"
    } >"$work/script"
    PUZZLE_SCRIPT="$work/script" SDL_AUDIODRIVER=dummy "$work/puzzle" --size 1024x768 \
        >"$work/game.log" 2>&1 &
    game=$!
    pointer_off_board
    wait_file "$work/ready.png" || { echo "the game showed no board"; cat "$work/game.log"; exit 1; }
}

# Puts the pointer at (5, 5), off the board (a group under it is highlighted,
# which never stands still). The server starts with it in the middle of the
# screen and moves it only once a window is up: try until it is there.
pointer_off_board() {
    until=$(($(date +%s) + 60))
    while [ "$(date +%s)" -lt "$until" ]; do
        xdotool mousemove 5 5 >/dev/null 2>&1
        xdotool getmouselocation 2>/dev/null | grep -q '^x:5 y:5 ' && return 0
        sleep 0.1
    done
}

# Waits (up to a minute) until the game's script has captured the file.
wait_file() {
    until=$(($(date +%s) + 60))
    while [ "$(date +%s)" -lt "$until" ]; do
        [ -s "$1" ] && return 0
        kill -0 "$game" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Presses Escape in the game and waits (up to about 10 s) for it to end
# without an error.
quit_game() {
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
}

# How many pixels of the board area (204..984 x 30..730) differ between two
# captures, 2 % colour fuzz allowed.
board_change() {
    compare -metric AE -fuzz 2% -extract 780x700+204+30 "$1" "$2" null: 2>&1 || true
}

cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}

# Starts a server (1024 x 768, or the WIDTHxHEIGHT given) on a free display
# number (the server writes it to descriptor 3), exports DISPLAY and waits
# (up to a minute) until the server answers. -noreset: the server would otherwise start over each time
# its last client leaves (xdotool's do), and a game connecting just then is
# refused its display.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    until=$(($(date +%s) + 60))
    until xdotool getmouselocation >/dev/null 2>&1; do
        [ "$(date +%s)" -lt "$until" ] || { echo "Xvfb does not answer"; cat "$work/xvfb.log"; exit 1; }
        sleep 0.1
    done
}
