#!/bin/sh
# Idle CPU of the keyer: starts it under a virtual X server, lets it sit for
# SECONDS (default 20) and prints the processor time it used. An idle keyer
# should stay near 0 % (it sleeps in the event loop between timer ticks).
# Run by hand after `make build`: bench/idle-cpu.sh [SECONDS]
set -eu
seconds=${1:-20}
keyer=$(dirname "$0")/../build/bin/VESK-2-VoiceKeyer
exec xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '
  "$1" & pid=$!
  sleep "$2"
  ticks=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  hz=$(getconf CLK_TCK)
  kill $pid
  awk -v t="$ticks" -v hz="$hz" -v s="$2" \
    "BEGIN { printf \"idle keyer: %.2f s CPU in %d s (%.2f %%)\n\", t/hz, s, 100*t/hz/s }"
' sh "$keyer" "$seconds"
