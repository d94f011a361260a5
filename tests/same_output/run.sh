#!/usr/bin/env bash
# run.sh - the same long scripted session through two builds of the program,
# compared byte for byte: every dump and shot, the setup file, the score
# file, the start-up log and the F11 screenshot.
#
#   tests/same_output/run.sh OLD_BINARY NEW_BINARY [FILES_DIR]
#
# For refactoring: build the program before and after a change and pass
# both. FILES_DIR (default: Files/ beside this repository) is copied fresh
# for each run, without its setup file, log and scores. Both runs use root
# folders of the same path length, since the F12 overlay shows memory
# figures that depend on it. The session visits the title screen, the
# settings panel (options, resolution, renderer, sliders, a binding, the
# audio driver, Apply), a game with the pause menu (continue, then quit),
# the name entry, the score panel (hover, pins, scrolling) and the closing
# screen.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
files=$(realpath "${3:-$here/../../Files}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # binary root
  local root=$2
  mkdir -p "$root/out"
  cp -r "$files" "$root/Files"
  rm -f "$root/Files/Setup.ini" "$root/Files/Debug.txt" \
        "$root/Files/240/scores.dat"
  sed "s#OUT#$root/out#g" "$here/session.script" > "$root/script.txt"
  "$1" --headless --root "$root" --script "$root/script.txt" \
       --now "13 Dec 2026 08:00:00" --max-ms 60000 \
       > "$root/stdout.txt" 2> "$root/stderr.txt"
}

run "$old" "$work/runA"
run "$new" "$work/runB"

status=0
diff -r "$work/runA/out" "$work/runB/out" || status=1
for f in Setup.ini 240/scores.dat; do
  cmp "$work/runA/Files/$f" "$work/runB/Files/$f" || status=1
done
# The log names the data folder, so each run's root is put back to one name.
diff <(sed "s#$work/runA#ROOT#g" "$work/runA/Files/Debug.txt") \
     <(sed "s#$work/runB#ROOT#g" "$work/runB/Files/Debug.txt") || status=1
# The F11 screenshot is named after the virtual date and time.
diff -r --exclude=240 --exclude=Common --exclude=Debug.txt \
  "$work/runA/Files" "$work/runB/Files" || status=1
count=$(ls "$work/runA/out" | wc -l)
if [ "$status" = 0 ]; then
  echo "identical: $count dumps and shots, setup file, scores, log, screenshot"
else
  echo "DIFFERENT (see above)"
fi
exit "$status"
