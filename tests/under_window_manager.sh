#!/usr/bin/env bash
# Runs a command on the X server of $DISPLAY with openbox managing the
# windows, as on a user's desktop: frames with title bars, and the window
# manager's own placement. Exits with the command's status.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# openbox's own defaults, not the settings of whoever runs the tests.
export XDG_CONFIG_HOME="$work/config"
{
  printf '#!/bin/sh\ncd %q || exit 1\n' "$PWD"
  printf '%q ' "$@"
  printf '\necho $? > %q\nexec openbox --exit\n' "$work/status"
} > "$work/run"
chmod +x "$work/run"
# --startup runs the command once openbox manages the screen.
openbox --sm-disable --startup "$work/run"
exit "$(cat "$work/status" 2>/dev/null || echo 1)"
