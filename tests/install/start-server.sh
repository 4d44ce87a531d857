# Sourced by the install checks.
#   start_server OUT PROGRAM [ARGS...]
# Starts PROGRAM ARGS --bind 127.0.0.1 --port P on a free UDP port, trying a few random ones
# since other runs on this machine hold some, with its output in OUT, and waits (up to 10 s a
# port) until it says it is listening. Sets server_pid and port; returns 1 with server_pid
# empty when no attempt started.
start_server() {
  local out=$1
  shift
  server_pid=
  for _ in $(seq 10); do
    port=$((20000 + RANDOM % 40000))
    "$@" --bind 127.0.0.1 --port "$port" >"$out" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
      grep -q "listening on" "$out" && return 0
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    grep -q "listening on" "$out" && return 0
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  done
  return 1
}
