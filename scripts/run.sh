#!/usr/bin/env bash
# Installs what is missing, builds the program alone (with the data and demo
# images that ship beside it, not the tests), and starts Vemtarix from the
# build tree with the shipped data beside it. Arguments go to the program ("-E" for
# extended mode). Without a display the program runs under xvfb-run for a few
# seconds and a screenshot of the main window is saved under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --target Vemtarix
exe="$PWD/build/Vemtarix"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
shot="$PWD/build/screenshot.png"
echo "No display found: running Vemtarix under xvfb-run for a few seconds."
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" "${@:3}" &
  pid=$!
  for i in $(seq 1 60); do
    win=$(xdotool search --onlyvisible --name "^Glyphcrafts for Orlec Printers$" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.2
  done
  sleep 1
  if [ -n "$win" ]; then import -window "$win" "$2"; else xwd -root -silent | convert xwd:- "$2"; fi
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' _ "$exe" "$shot" "$@"
echo "Screenshot of the main window: $shot"
