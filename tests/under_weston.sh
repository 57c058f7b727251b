#!/usr/bin/env bash
# Runs a command as a Wayland client: Weston, the reference compositor, runs
# in a window of the X server of $DISPLAY (its X11 backend gives it a seat,
# which the clipboard needs), and the command gets WAYLAND_DISPLAY and Qt's
# Wayland platform. Exits with the command's status.
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
# Weston's own defaults, not the settings of whoever runs the tests.
export XDG_CONFIG_HOME="$runtime/config"
socket=parvolo-test
weston --backend=x11-backend.so --use-pixman --socket="$socket" --width=1280 --height=1024 \
  --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
  [[ -S "$runtime/$socket" ]] && break
  kill -0 "$weston" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
  sleep 0.1
done
[[ -S "$runtime/$socket" ]] || { echo "weston did not start" >&2; cat "$runtime/weston.log" >&2; exit 1; }
export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
"$@"
