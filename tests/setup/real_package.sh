#!/bin/bash
# The real package end to end: make-package, a scripted setup from a copy
# of the package (started from the folder above it) into a scratch home, the
# menu entries and the game's AppStream file checked by their validators,
# the installed game started headless from its applications entry plays a
# click and quits, then uninstall leaves the home as it was.
# Usage: real_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
work=$(mktemp -d /tmp/setup-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share
export XDG_CONFIG_HOME=$HOME/.config
export XDG_CACHE_HOME=$work/cache
export TMPDIR=$work/tmp
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GSETTINGS_BACKEND=memory
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME/Desktop" "$XDG_DATA_HOME/dravolin" "$XDG_CONFIG_HOME" "$TMPDIR" "$work/opt"
# Programs go to the scratch folder's opt/, as the registry file says.
printf 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\tProgramFilesDir\t%s\n' "$work/opt" \
    > "$XDG_DATA_HOME/dravolin/registry.txt"

"$source_dir/scripts/make-package" "$build" "$work/built/package" > /dev/null
mkdir -p "$work/downloads"
cp -a "$work/built/package" "$work/downloads/package"
( cd "$HOME" && find . -type f | LC_ALL=C sort ) > "$work/before.txt"

# The game that setup starts after installing closes at once.
printf 'close\n' > "$work/close.script"
printf 'press 1002\npress 1\npress 1\n' > "$work/setup.script"
( cd "$work/downloads" &&
  SETUP_SCRIPT=$work/setup.script PUZZLE_SCRIPT=$work/close.script ./package/setup ) \
    || { echo "setup failed"; exit 1; }
for _ in $(seq 150); do
    [ -e "$work/downloads/package" ] || break
    sleep 0.1
done
[ ! -e "$work/downloads/package" ] || { echo "setup and its folder stay"; exit 1; }

dest=$work/opt/ZarvelnikSame
entry=$XDG_DATA_HOME/applications/ZarvelnikSame/ZarvelnikSame.desktop
uninstall_entry=$XDG_DATA_HOME/applications/ZarvelnikSame/Uninstall.desktop
# Not a warning, nor a hint.
for file in "$entry" "$uninstall_entry" "$HOME/Desktop/ZarvelnikSame.desktop"; do
    said=$(desktop-file-validate "$file" 2>&1) || { echo "$said"; exit 1; }
    [ -z "$said" ] || { echo "desktop-file-validate $file: $said"; exit 1; }
done
# The game sits among logic games under its own icon; the uninstaller
# among the system's tools.
grep -qx 'Categories=Game;LogicGame;' "$entry" || { echo "game entry:"; cat "$entry"; exit 1; }
grep -q '^Keywords=.' "$entry" || { echo "no keywords"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "$dest/icons/hicolor/256x256/apps/org.zarvelnik.ZarvelnikSame.png" ] \
    || { echo "Icon is $icon"; exit 1; }
grep -qx 'Categories=System;' "$uninstall_entry" \
    || { echo "uninstall entry:"; cat "$uninstall_entry"; exit 1; }
for size in 48x48 64x64 128x128 256x256; do
    png=$dest/icons/hicolor/$size/apps/org.zarvelnik.ZarvelnikSame.png
    [ "$(identify -format '%m %wx%h' "$png")" = "PNG $size" ] || { echo "no $size icon"; exit 1; }
done
[ -s "$dest/icons/hicolor/scalable/apps/org.zarvelnik.ZarvelnikSame.svg" ] || { echo "no SVG"; exit 1; }
appstreamcli validate --no-net "$dest/org.zarvelnik.ZarvelnikSame.metainfo.xml" > "$work/appstream.log" \
    || { echo "appstreamcli:"; cat "$work/appstream.log"; exit 1; }
# Exec holds one quoted path here; Path is the working folder.
exec_value=$(sed -n 's/^Exec=//p' "$entry")
program=${exec_value#\"}
program=${program%\"}
workdir=$(sed -n 's/^Path=//p' "$entry")
[ "$program" = "$dest/puzzle" ] || { echo "Exec names $program"; exit 1; }
[ "$workdir" = "$dest" ] || { echo "Path is $workdir"; exit 1; }
# Let the game that setup started finish before playing.
for _ in $(seq 100); do
    pgrep -f "^$dest/puzzle" > /dev/null || break
    sleep 0.1
done

printf 'wait 1500\nclick 512 384\nwait 500\nclose\n' > "$work/play.script"
( cd "$workdir" && PUZZLE_SCRIPT=$work/play.script timeout 120 "$program" ) \
    > "$work/game.log" 2>&1 || { echo "the game failed"; cat "$work/game.log"; exit 1; }

printf 'answer yes\n' > "$work/uninstall.script"
SETUP_SCRIPT=$work/uninstall.script "$dest/uninstall" 2> "$work/uninstall.log" \
    || { echo "uninstall failed"; cat "$work/uninstall.log"; exit 1; }
( cd "$HOME" && find . -type f | LC_ALL=C sort ) > "$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || { echo "the home changed"; exit 1; }
cmp "$XDG_DATA_HOME/dravolin/registry.txt" <(printf \
    'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\tProgramFilesDir\t%s\n' "$work/opt")
# What stays in the destination is only what the game itself wrote there.
if [ -d "$dest" ]; then
    left=$(cd "$dest" && find . -type f | sed 's|^\./||' | grep -v -E \
        '^(same\.ini|window\.ini|scores[a-z]*\.dat|sav\.tmp|videomem\.txt)$' || true)
    [ -z "$left" ] || { echo "uninstall left: $left"; exit 1; }
fi
echo "real package: installed, played, uninstalled"
