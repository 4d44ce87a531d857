#!/usr/bin/env bash
# Records what a fixed set of seeded headless runs print, one file per run, so that two builds
# can be compared byte for byte:
#
#   bench/headless_outputs.sh [BUILD_DIR] OUT_DIR        (BUILD_DIR defaults to build/release)
#   diff -r -x '*.raw' OUT_DIR_BEFORE OUT_DIR_AFTER      (no output: every run is unchanged)
#
# Each run gets its own empty store folder, so the career and settings are the command line's
# defaults. Every file holds the run's standard output and, after a line "exit N", its status.
# The online pair plays through a rooms server on 127.0.0.1 at a free port. Its two processes
# pace themselves by the wall clock and meet over the network, so which rallies they play
# differs from run to run; what must hold is that both sides print the same rally lines and
# result. Their outputs are kept as *.raw and online-pair.out says whether they agree.
set -u
if [ $# -eq 1 ]; then BUILD=build/release; OUT=$1; else BUILD=${1:-build/release}; OUT=${2:?OUT_DIR}; fi
GAME="$BUILD/rallypoint"
SERVER="$BUILD/rallypoint-server"
[ -x "$GAME" ] && [ -x "$SERVER" ] || { echo "no $GAME or $SERVER; build first" >&2; exit 2; }
mkdir -p "$OUT"
WORK=$(mktemp -d)
SERVER_PID=
cleanup() {
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null && wait "$SERVER_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# run NAME ARGS...: one headless run with fresh stores, at most 600 wall seconds.
run() {
  local name=$1
  shift
  local dir="$WORK/$name"
  mkdir -p "$dir/config" "$dir/data"
  local file="$OUT/$name"
  [[ $name == *.raw ]] || file="$file.out"
  timeout 600 "$GAME" --config-dir "$dir/config" --data-dir "$dir/data" "$@" >"$file" 2>/dev/null
  echo "exit $?" >>"$file"
}

H="--headless --autopilot"
for d in 0 1 2 3 4 6; do run "singles-d$d-11pts-seed7" $H --match singles --difficulty $d --points 11 --seed 7 & done
run singles-d2-21pts-seed3 $H --match singles --difficulty 2 --points 21 --seed 3 &
run singles-d2-11pts-3games-seed11 $H --match singles --difficulty 2 --points 11 --games 2 --seed 11 &
run singles-d3-skill08-seed5 $H --autopilot-skill 0.8 --match singles --difficulty 3 --points 11 --seed 5 &
wait
for m in partner friend four; do run "doubles-$m-seed7" $H --match doubles --doubles-mode $m --difficulty 2 --points 11 --seed 7 & done
run doubles-partner-d4-seed2 $H --match doubles --doubles-mode partner --difficulty 4 --points 11 --seed 2 &
run training-footwork-seed7 $H --training footwork --seed 7 &
run training-racquet-drops-seed7 $H --training racquet --feeds 50 --shots drops --seed 7 &
run training-racquet-seed3 $H --training racquet --feeds 50 --seed 3 &
run menu-36000-seed1 --headless --menu --frames 36000 --seed 1 &
run menu-7200-seed5 --headless --menu --frames 7200 --seed 5 &
run demo-600-seed3 --headless --frames 600 --seed 3 &
wait

# The online pair: a host and a joiner through one server.
PORT=$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$SERVER" --bind 127.0.0.1 --port "$PORT" --worker-ports any >"$WORK/server.log" 2>&1 &
SERVER_PID=$!
for _ in $(seq 50); do grep -q "port $PORT" "$WORK/server.log" && break; sleep 0.1; done
run online-host-seed7.raw $H --online host --server "127.0.0.1:$PORT" --room outputs --seed 7 --pace 16 &
HOST_PID=$!
sleep 0.5
run online-join-seed7.raw $H --online join --server "127.0.0.1:$PORT" --room outputs --seed 8 --pace 16 &
wait "$!" "$HOST_PID"
# Both sides' rally lines and result (the first line and the traffic are each side's own).
if diff <(grep '^rally\|wins' "$OUT/online-host-seed7.raw") <(grep '^rally\|wins' "$OUT/online-join-seed7.raw") >/dev/null &&
  grep -q 'wins 1-0\|wins 0-1' "$OUT/online-host-seed7.raw"; then
  echo "online pair: both sides print the same rallies and result" >"$OUT/online-pair.out"
else
  echo "online pair: the sides DISAGREE or no result (see the .raw files)" >"$OUT/online-pair.out"
fi
echo "$(ls "$OUT"/*.out | wc -l) outputs in $OUT"
cat "$OUT/online-pair.out"
