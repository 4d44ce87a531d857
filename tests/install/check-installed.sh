#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and runs the installed programs from another
# folder, as a person who installed the game would:
#   check-installed.sh BUILD_DIR
# the game's --version and a short headless match with its career in a temporary home, the
# server's --version, a start with one client and a clean stop on SIGTERM, and the launcher
# entry and metainfo through their validators.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
server_pid=
client_pid=
cleanup() {
  [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-installed: $*" >&2; exit 1; }
. "$(dirname "$0")/start-server.sh"

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }
bin=$stage/usr/bin
share=$stage/usr/share
for file in "$bin/rallypoint" "$bin/rallypoint-server" "$share/rallypoint/input.toml" \
            "$share/applications/org.rallypoint.Rallypoint.desktop" "$share/metainfo/org.rallypoint.Rallypoint.metainfo.xml" \
            "$share/icons/hicolor/scalable/apps/rallypoint.svg" "$share/icons/hicolor/64x64/apps/rallypoint.png" \
            "$share/icons/hicolor/128x128/apps/rallypoint.png" "$share/icons/hicolor/256x256/apps/rallypoint.png" \
            "$share/man/man6/rallypoint.6" "$share/man/man6/rallypoint-server.6"; do
  [ -f "$file" ] || fail "not installed: ${file#"$stage"}"
done

desktop-file-validate "$share/applications/org.rallypoint.Rallypoint.desktop" || fail "desktop entry is not valid"
appstreamcli validate --no-net "$share/metainfo/org.rallypoint.Rallypoint.metainfo.xml" || fail "metainfo is not valid"
# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
# Each screenshot the metainfo names is a file in packaging/screenshots of the size it claims.
metainfo=$share/metainfo/org.rallypoint.Rallypoint.metainfo.xml
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
shots=0
while read -r width height url; do
  shot=$source_dir/packaging/screenshots/$(basename "$url")
  [ -f "$shot" ] || fail "the metainfo names $url, but the source has no $shot"
  [ "$(png_size "$shot")" = "$width $height" ] || fail "$shot is $(png_size "$shot"), the metainfo says $width $height"
  case $url in https://*) ;; *) fail "screenshot $url is not a web address" ;; esac
  shots=$((shots + 1))
done < <(sed -n 's#.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*#\1 \2 \3#p' "$metainfo")
[ "$shots" -ge 1 ] || fail "the metainfo names no screenshot"
grep -q "<release version=\"$("$bin/rallypoint" --version | cut -d' ' -f2)\"" "$metainfo" || fail "the metainfo's release is not the game's version"
for page in rallypoint.6 rallypoint-server.6; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man6/$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# From a folder with no data in it, with the source tree hidden from the data search.
away=$work/elsewhere
mkdir -p "$away"
cd "$away"
unset RALLYPOINT_DATA
home=(--config-dir "$work/home/config" --data-dir "$work/home/data")

"$bin/rallypoint" --version | grep -Eq '^rallypoint [0-9]+\.[0-9]+\.[0-9]+$' || fail "rallypoint --version"
"$bin/rallypoint-server" --version | grep -Eq '^rallypoint-server [0-9]+\.[0-9]+\.[0-9]+$' || fail "rallypoint-server --version"

status=0
"$bin/rallypoint" --headless --autopilot --match singles --difficulty 4 --points 7 --seed 5 "${home[@]}" \
  >"$work/match.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/match.out"; fail "installed game's match ended with status $status"; }
grep -q "rallies; match time" "$work/match.out" || { cat "$work/match.out"; fail "installed game printed no match result"; }
[ -s "$work/home/data/player.qzr" ] || fail "installed game saved no career"
# The data it read was the installed copy.
grep -q "game data from $share/rallypoint\$" "$work/home/data/rallypoint.log" ||
  fail "the installed game did not say it read $share/rallypoint"

# A windowed start, drawn off screen (no display here), with OpenAL's output-less device: the
# menu is drawn from the installed data and nothing is said on the terminal.
status=0
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$bin/rallypoint" --screenshot "$work/installed.png" --frames 30 \
  "${home[@]}" >"$work/window.out" 2>"$work/window.err" || status=$?
[ "$status" -eq 0 ] || { cat "$work/window.err"; fail "installed game's windowed start ended with status $status"; }
[ "$(png_size "$work/installed.png")" = "1280 720" ] || fail "installed game's screenshot is $(png_size "$work/installed.png")"
[ ! -s "$work/window.err" ] || { cat "$work/window.err"; fail "installed game's windowed start printed on stderr"; }

start_server "$work/server.out" "$bin/rallypoint-server" || true
[ -n "$server_pid" ] || { cat "$work/server.out"; fail "server did not start"; }
"$bin/rallypoint" --headless --autopilot --online host --server "127.0.0.1:$port" --room installed "${home[@]}" \
  >"$work/client.out" 2>&1 &
client_pid=$!
for _ in $(seq 300); do grep -q "waiting for a second player" "$work/client.out" && break; sleep 0.1; done
grep -q "waiting for a second player" "$work/client.out" || { cat "$work/client.out"; fail "client made no room"; }
kill "$client_pid"; wait "$client_pid" 2>/dev/null || true; client_pid=
kill -TERM "$server_pid"
status=0
wait "$server_pid" || status=$?
server_pid=
[ "$status" -eq 0 ] || { cat "$work/server.out"; fail "server ended with status $status after SIGTERM"; }
# One player: the lobby counts it when it comes in, and again when it comes back to the lobby
# from its room's worker after the match.
grep -Eq "stopped after .* served [12] clients \(0 dropped\)" "$work/server.out" || { cat "$work/server.out"; fail "server summary"; }
echo "check-installed: the installed game and server ran from $away"
