#!/bin/sh
# Runs a command against a private virtual X server (1280 x 720, 24-bit, or XVFB_SCREEN such
# as 720x1280) with Mesa's software renderer, so window tests pass on machines with no display
# and no GPU.
# Usage: [XVFB_SCREEN=WxH] run_under_xvfb.sh COMMAND [ARGS...]
set -u
if [ "$#" -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
# -displayfd lets the server pick a free display number and tell us which, so parallel runs
# never fight over one.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x720}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!

tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    kill "$xvfb" 2>/dev/null
    exit 2
  fi
  sleep 0.1
done

DISPLAY=":$(head -n 1 "$work/display")"
LIBGL_ALWAYS_SOFTWARE=1
export DISPLAY LIBGL_ALWAYS_SOFTWARE
# Mesa's GLX library and software driver stay loaded until the end: a program that opens and
# closes several windows would otherwise unload them in between, and a leak checker then sees
# everything they still held as lost memory of an unknown library.
for lib in /usr/lib/*/libGL.so.1 /usr/lib/*/libGLX_mesa.so.0 /usr/lib/*/dri/swrast_dri.so; do
  [ -e "$lib" ] && LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD }$lib"
done
[ -n "${LD_PRELOAD:-}" ] && export LD_PRELOAD
"$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit "$status"
