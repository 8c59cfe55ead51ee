#!/usr/bin/env bash
# Start-up and memory of the whole game, release build, headless, against the reference server on
# loopback:
#  - from process start to the first frame of the game scene (the game logs it), over several
#    launches with a stored token; headless runs step time without sleeping, so the launch's own
#    prescribed waits cost only the frames they span;
#  - the peak resident memory of a 20-level autoplay (/usr/bin/time -v).
# Usage: bench/launch.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-7}"
work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT

key=$(sed -n 's/.*"network_api_key": *"\([^"]*\)".*/\1/p' assets/configs/AndroidSettingsConfig.json)
(umask 077; printf '{"key": "%s", "db": "%s"}\n' "$key" "$work/server.sqlite" >"$work/server.json")
"$build/devserver" --config "$work/server.json" --port 0 >"$work/server.out" 2>"$work/server.err" &
server=$!
for _ in $(seq 100); do grep -q 'listening on' "$work/server.out" && break; sleep 0.05; done
url="http://$(grep -o '127\.0\.0\.1:[0-9]*' "$work/server.out" | head -n1)/"

game=("$build/tulvanor" --release --headless --data-dir "$work/data" --server "$url")
"${game[@]}" --frames 400 >/dev/null 2>"$work/first.log"   # registers and stores the token

times=()
for i in $(seq "$runs"); do
  "${game[@]}" --frames 400 >/dev/null 2>"$work/run.log"
  t=$(sed -n 's/.*Game scene on screen \([0-9.]*\) ms after the process started (\([0-9.]*\) ms.*/\1 \2/p' "$work/run.log" |
      head -n1 | awk '{printf "%.1f", $1 - $2}')
  [[ -n "$t" ]] || { echo "run $i did not reach the game scene"; tail -n 20 "$work/run.log"; exit 1; }
  times+=("$t")
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(printf '%s\n' "$sorted" | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}')
echo "launch to first game frame less the prescribed waits (ms), $runs runs: $(echo $sorted | tr '\n' ' ')"
echo "launch median: $median ms"

rm -rf "$work/data2"
/usr/bin/time -v "$build/tulvanor" --release --headless --data-dir "$work/data2" --server "$url" --autoplay 20 \
  >/dev/null 2>"$work/autoplay.log" || { echo "autoplay failed"; tail -n 30 "$work/autoplay.log"; exit 1; }
grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$work/autoplay.log"
grep -E "Autoplay.*(won|summary)" "$work/autoplay.log" | tail -n 1 || true
