#!/usr/bin/env bash
# The work of one idle frame of the game scene, in instructions (callgrind): a returning player's
# level 2 left alone, no tap, no panel. A first run plays level 1 by autoplay against the reference
# server to make that player; then the game is run twice from copies of its data folder, for
# FIRST and for LAST frames, and the difference of the two totals over LAST - FIRST frames is one
# idle frame (the launch, the loads and the start banner are the same in both and cancel out).
#
#   bench/idle_frames.sh [BUILD_DIR] [FIRST] [LAST]     (defaults: build 600 900)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
first=${2:-600}
last=${3:-900}
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)"; exit 2; }
work=$(mktemp -d /tmp/tulvanor-idle-XXXXXX)
server_pid=""
cleanup() { [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

key=$(sed -n 's/.*"network_api_key": *"\([^"]*\)".*/\1/p' assets/configs/AndroidSettingsConfig.json)
(umask 077; printf '{"key": "%s", "db": "%s"}\n' "$key" "$work/devserver.db" >"$work/devserver.json")
"$build/devserver" --config "$work/devserver.json" --port 0 >"$work/port.txt" 2>"$work/devserver.log" &
server_pid=$!
for _ in $(seq 50); do grep -q 'listening on' "$work/port.txt" && break; sleep 0.1; done
url="http://$(grep -o '127\.0\.0\.1:[0-9]*' "$work/port.txt" | head -n1)"

"$build/tulvanor" --headless --seed 7 --data-dir "$work/player" --server "$url" --autoplay 1 \
  >/dev/null 2>"$work/autoplay.log"

instructions() {  # frames -> total instructions of a run
  rm -rf "$work/run"
  cp -r "$work/player" "$work/run"
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.$1" \
    "$build/tulvanor" --headless --seed 7 --data-dir "$work/run" --server "$url" --frames "$1" \
    >/dev/null 2>"$work/run.$1.log"
  callgrind_annotate "$work/cg.$1" 2>/dev/null | sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' | tr -d ,
}
a=$(instructions "$first")
b=$(instructions "$last")
echo "instructions: $first frames $a, $last frames $b"
echo "one idle frame: $(( (b - a) / (last - first) )) instructions"
