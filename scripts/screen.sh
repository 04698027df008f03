#!/usr/bin/env bash
# A virtual screen with a window manager, for looking at the windows as a user does:
#
#   eval "$(bash scripts/screen.sh [DISPLAY-NUMBER])"   # sets DISPLAY; then start build/Tavolex/Tavolex
#   xdotool search --name "Program PLUs" ...            # keys and clicks go to the X server
#   xwdtopnm "$TAVOLEX_SCREEN_FB" | pnmtopng > shot.png   # a picture of the screen as shown
#
# The picture is read from the server's own frame buffer: "xwd -root" leaves some GTK windows (a
# message box) black although they are drawn.
#
# Installs what is missing with apt-get (Xvfb, openbox, xdotool, xwd, netpbm). Stop it with
# kill "$TAVOLEX_SCREEN_PIDS".
set -euo pipefail
bash "$(dirname "$0")/deps.sh" xvfb openbox xdotool x11-apps netpbm >&2
n=${1:-}
if [ -z "$n" ]; then
  n=50
  while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
fi
fb=$(mktemp -d /tmp/tavolex-screen.XXXXXX)
Xvfb ":$n" -screen 0 1280x1024x24 -fbdir "$fb" -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
DISPLAY=":$n" openbox >/dev/null 2>&1 &
echo "export DISPLAY=:$n TAVOLEX_SCREEN_PIDS='$xpid $!' TAVOLEX_SCREEN_FB='$fb/Xvfb_screen0'"
