#!/usr/bin/env bash
# Plays brelvox for a few seconds under valgrind memcheck on a private Xvfb: keys, moves,
# scrub mode, then ESC. Passes when the program exits with status 0 and memcheck reports no
# error, a definite leak included. Blocks still reachable at the end are expected: the
# program ends by std::exit from inside its loop, with the window and its frames still held.
# Usage: memcheck_play.sh PROGRAM SUPPRESSIONS
set -euo pipefail

program=$1
suppressions=$2
work=$(mktemp -d)
server=""
valgrind_pid=""

finish() {
  [ -n "$valgrind_pid" ] && kill -KILL "$valgrind_pid" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  cat "$work/memcheck.log" >&2 2>/dev/null || true
  exit 1
}

# Xvfb picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do
  grep -q . "$work/display" 2>/dev/null && break
  sleep 0.1
done
grep -q . "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# The pointer waits outside the window, so the start pace holds until a move.
xdotool mousemove 1279 1023

# SDL's start-up may fork a D-Bus helper; the copy of the process that the fork leaves
# behind is not the program, so memcheck stays silent about it.
valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=99 \
  --child-silent-after-fork=yes --suppressions="$suppressions" --log-file="$work/memcheck.log" \
  "$program" &
valgrind_pid=$!

window=$(timeout 120 xdotool search --sync --onlyvisible --pid "$valgrind_pid" | head -n1) ||
  fail "the window did not appear"
at() { echo "mousemove --window $window $1 $2"; }

# Under memcheck a pass takes many times longer than natively, so every step gets time to
# be seen; clicks stay well over SDL's 500 ms double-click time apart.
sleep 2
xdotool $(at 350 200) key plus sleep 1 key minus sleep 1 key space key period key slash sleep 1
xdotool $(at 300 100) click 1 sleep 0.3 $(at 300 140) sleep 0.3 $(at 300 120) sleep 0.3 $(at 200 120) sleep 1
xdotool click 1 sleep 0.5 key comma key a key adiaeresis key Return sleep 0.5 $(at 1 1) sleep 1 key asterisk sleep 1
xdotool key Escape

for _ in $(seq 600); do
  kill -0 "$valgrind_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$valgrind_pid" 2>/dev/null && fail "the program did not end within a minute of ESC"
status=0
wait "$valgrind_pid" || status=$?
valgrind_pid=""

[ "$status" -eq 99 ] && fail "memcheck found errors"
[ "$status" -eq 0 ] || fail "the program exited with status $status"
grep -q "ERROR SUMMARY: 0 errors" "$work/memcheck.log" || fail "no clean error summary"
grep -E "ERROR SUMMARY|definitely lost|still reachable" "$work/memcheck.log"
