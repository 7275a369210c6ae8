# Sourced by the tests that run the real program under Xvfb.
#
# start_xvfb WORK WIDTHxHEIGHT: starts Xvfb with a 24-bit screen of that
# size on a free display, waits until it takes connections and exports
# DISPLAY. Sets XPID (for the caller's clean-up) and DISP (":N"). Ends the
# test with "FAIL: Xvfb did not start" and status 1 when no display comes.
start_xvfb() {
  local work="$1" size="$2"
  # Xvfb picks a free display number itself and reports it on fd 3.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/xdisplay" >/dev/null 2>&1 &
  XPID=$!
  # Xvfb writes its display number once it accepts connections; a loaded
  # machine may take a while.
  for _ in $(seq 300); do [ -s "$work/xdisplay" ] && break; sleep 0.1; done
  [ -s "$work/xdisplay" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  DISP=":$(head -1 "$work/xdisplay")"
  export DISPLAY="$DISP"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
