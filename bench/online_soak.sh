#!/usr/bin/env bash
# Online soak: MATCHES headless online matches between two game processes through one rooms
# server on 127.0.0.1 with made-up loss and delay on its relay. Prints the matches completed,
# the matches whose two sides disagree on any rally line or the result (goal: none), and the
# bytes per second each client sent and received.
#
#   bench/online_soak.sh [BUILD_DIR] [MATCHES]      (defaults: build/release 20)
#   LOSS=10 DELAY=100 JITTER=20 PACE=16 bench/online_soak.sh build/asan 20
#
# Every wait is bounded: a match that is not over after MATCH_LIMIT wall seconds is killed and
# counted as not completed.
set -u
BUILD=${1:-build/release}
MATCHES=${2:-20}
LOSS=${LOSS:-10}
DELAY=${DELAY:-100}
JITTER=${JITTER:-20}
PACE=${PACE:-16}
MATCH_LIMIT=${MATCH_LIMIT:-300}
GAME="$BUILD/rallypoint"
SERVER="$BUILD/rallypoint-server"
[ -x "$GAME" ] && [ -x "$SERVER" ] || { echo "no $GAME or $SERVER; build first" >&2; exit 2; }

WORK=$(mktemp -d)
SERVER_PID=
cleanup() {
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null && wait "$SERVER_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# A free UDP port on 127.0.0.1.
PORT=$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$SERVER" --bind 127.0.0.1 --port "$PORT" --loss "$LOSS" --delay "$DELAY" --jitter "$JITTER" >"$WORK/server.log" 2>&1 &
SERVER_PID=$!
for _ in $(seq 50); do grep -q "port $PORT" "$WORK/server.log" && break; sleep 0.1; done
grep -q "port $PORT" "$WORK/server.log" || { echo "the server did not start:"; cat "$WORK/server.log"; exit 1; }

# Waits for a process of this shell at most $2 seconds, killing it after that; its exit
# status goes to $STATUS (124 when it had to be killed).
wait_bounded() {
  local pid=$1 limit=$2 waited=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$waited" -ge $((limit * 10)) ]; then
      kill -9 "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      STATUS=124
      return
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$pid"
  STATUS=$?
}

completed=0
disagreeing=0
rates=()
for i in $(seq "$MATCHES"); do
  dir="$WORK/m$i"
  mkdir -p "$dir/host" "$dir/guest"
  common=(--headless --autopilot --server "127.0.0.1:$PORT" --room "soak$i" --pace "$PACE")
  "$GAME" "${common[@]}" --online host --seed $((i * 2)) --config-dir "$dir/host" --data-dir "$dir/host" \
    >"$dir/host.out" 2>/dev/null &
  host=$!
  "$GAME" "${common[@]}" --online join --seed $((i * 2 + 1)) --config-dir "$dir/guest" --data-dir "$dir/guest" \
    >"$dir/guest.out" 2>/dev/null &
  guest=$!
  wait_bounded $host "$MATCH_LIMIT"
  host_status=$STATUS
  wait_bounded $guest 30
  guest_status=$STATUS
  grep -E '^rally |rallies; match time' "$dir/host.out" >"$dir/host.lines"
  grep -E '^rally |rallies; match time' "$dir/guest.out" >"$dir/guest.lines"
  result=$(grep 'rallies; match time' "$dir/host.out")
  if [ "$host_status" = 0 ] && [ "$guest_status" = 0 ] && [ -n "$result" ]; then
    completed=$((completed + 1))
  fi
  agree=yes
  if ! cmp -s "$dir/host.lines" "$dir/guest.lines" || grep -q disagreements "$dir/host.out" "$dir/guest.out"; then
    agree=no
    disagreeing=$((disagreeing + 1))
  fi
  for side in host guest; do
    line=$(grep '^traffic over' "$dir/$side.out")
    [ -n "$line" ] && rates+=("$(echo "$line" |
      sed -E 's/.*sent ([0-9]+) B\/s, received ([0-9]+) B\/s \(datagrams ([0-9]+) \/ ([0-9]+) B\/s\).*/\1 \2 \3 \4/')")
  done
  echo "match $i: host $host_status guest $guest_status agree $agree: ${result:-no result}"
done

echo "matches completed: $completed of $MATCHES"
echo "matches whose two sides disagree: $disagreeing"
if [ ${#rates[@]} -gt 0 ]; then
  printf '%s\n' "${rates[@]}" | awk '{s+=$1; r+=$2; ws+=$3; wr+=$4; if ($1>ms) ms=$1; if ($2>mr) mr=$2; n++}
    END {printf "bytes per second per client (room messages): sent %.0f avg / %d max, received %.0f avg / %d max over %d clients\n", s/n, ms, r/n, mr, n
         printf "bytes per second per client (UDP datagrams): sent %.0f avg, received %.0f avg\n", ws/n, wr/n}'
fi
echo "relay faults: loss $LOSS%, delay $DELAY ms +- $JITTER ms; pace $PACE simulated s per wall s"
