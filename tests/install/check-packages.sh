#!/usr/bin/env bash
# Builds the two Debian packages from BUILD_DIR with CPack into a temporary folder and checks them:
#   check-packages.sh BUILD_DIR
# both exist and unpack; their dependencies were worked out from the binaries; the server's
# package and its binary name no window, GL or sound library; the game's holds its data and
# launcher files; both install with dpkg into a scratch root, where the launcher entry's
# program and icons are present, the installed game plays a match from its own data, the
# server starts with the configuration its service reads, and removing and purging take every
# file away again.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-packages: $*" >&2; exit 1; }
. "$(dirname "$0")/start-server.sh"

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
game=$(ls "$work"/out/rallypoint_*.deb 2>/dev/null | head -1)
server=$(ls "$work"/out/rallypoint-server_*.deb 2>/dev/null | head -1)
[ -n "$game" ] || { ls "$work/out"; fail "no rallypoint package"; }
[ -n "$server" ] || { ls "$work/out"; fail "no rallypoint-server package"; }

# Libraries of a window, GL or sound, by their sonames and Debian package names.
window_libs='sdl|libgl|epoxy|glx|egl|x11|xcb|wayland|openal|asound|pulse|imgui'

server_depends=$(dpkg-deb -f "$server" Depends)
game_depends=$(dpkg-deb -f "$game" Depends)
echo "rallypoint-server Depends: $server_depends"
echo "rallypoint Depends: $game_depends"
# shlibdeps found the C++ runtime and ENet in the binaries; nothing was written by hand for the server.
echo "$server_depends" | grep -q 'libstdc++6' || fail "server package: no dependencies read from its binary"
echo "$server_depends" | grep -q 'libenet' || fail "server package does not depend on ENet"
if echo "$server_depends" | grep -Eiq "$window_libs"; then fail "server package depends on a window/GL/sound library"; fi
echo "$game_depends" | grep -q 'libsdl2' || fail "game package: SDL not among its dependencies"
echo "$game_depends" | grep -q 'libopenal' || fail "game package: OpenAL not among its dependencies"
echo "$game_depends" | grep -q 'fonts-dejavu-core' || fail "game package lacks its font"

# Each package's summary line is its own. (sed reads the whole description: `head -1` would
# leave dpkg-deb writing into a closed pipe, which pipefail reports as a failure.)
server_summary=$(dpkg-deb -f "$server" Description | sed -n 1p)
game_summary=$(dpkg-deb -f "$game" Description | sed -n 1p)
[[ $server_summary == *server* ]] || fail "server package's summary: $server_summary"
[[ $game_summary == *"badminton game"* ]] || fail "game package's summary: $game_summary"

dpkg-deb -x "$server" "$work/server"
dpkg-deb -x "$game" "$work/game"
[ -x "$work/server/usr/bin/rallypoint-server" ] || fail "server package has no /usr/bin/rallypoint-server"
[ ! -e "$work/server/usr/bin/rallypoint" ] || fail "server package holds the game"
needed=$(readelf -d "$work/server/usr/bin/rallypoint-server" | grep NEEDED || true)
echo "rallypoint-server links: $(echo "$needed" | sed 's/.*\[\(.*\)\]/\1/' | tr '\n' ' ')"
if echo "$needed" | grep -Eiq "$window_libs"; then fail "rallypoint-server links a window/GL/sound library: $needed"; fi
for file in usr/bin/rallypoint usr/share/rallypoint/input.toml usr/share/applications/org.rallypoint.Rallypoint.desktop \
            usr/share/icons/hicolor/scalable/apps/rallypoint.svg usr/share/metainfo/org.rallypoint.Rallypoint.metainfo.xml \
            usr/share/man/man6/rallypoint.6; do
  [ -e "$work/game/$file" ] || fail "game package lacks /$file"
done
[ ! -e "$work/game/usr/bin/rallypoint-server" ] || fail "game package holds the server"

# Installed for real, by dpkg, into a root of its own (its database starts empty, so the
# libraries they depend on are this machine's and dpkg is told not to look for them there).
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
: >"$root/var/lib/dpkg/status"
as_user=()
[ "$(id -u)" -eq 0 ] || as_user=(--force-not-root)
in_root() { dpkg --root="$root" --log="$work/dpkg.log" --force-depends --force-bad-path "${as_user[@]}" "$@"; }
in_root -i "$game" "$server" >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out"; fail "dpkg could not install the packages"; }
for package in rallypoint rallypoint-server; do
  in_root -s "$package" | grep -q '^Status: install ok installed' || fail "$package is not installed in the scratch root"
done

# The launcher entry's program and icon are there.
entry=$root/usr/share/applications/org.rallypoint.Rallypoint.desktop
desktop-file-validate "$entry" || fail "installed launcher entry is not valid"
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$root/usr/bin/$program" ] || fail "the launcher entry starts $program, which the package does not install"
for size in 64x64 128x128 256x256; do
  [ -f "$root/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon named $icon"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
for page in rallypoint rallypoint-server; do
  [ -f "$root/usr/share/man/man6/$page.6" ] || [ -f "$root/usr/share/man/man6/$page.6.gz" ] || fail "no manual page $page(6)"
done

# The installed game plays from its own data, wherever it is started from.
mkdir -p "$work/away"
(cd "$work/away" && env -u RALLYPOINT_DATA "$root/usr/bin/rallypoint" --headless --autopilot --match singles --points 7 \
   --seed 2 --config-dir "$work/home/config" --data-dir "$work/home/data") >"$work/match.out" 2>&1 ||
  { cat "$work/match.out"; fail "the packaged game's match failed"; }
grep -q "game data from $root/usr/share/rallypoint\$" "$work/home/data/rallypoint.log" ||
  fail "the packaged game did not read its own data"

# The service's configuration is there, a conffile, and the server starts with it (on a free
# loopback port: the command line wins over the file).
unit=$(find "$root" -name 'rallypoint-server.service' | head -1)
if [ -n "$unit" ]; then
  config=$(sed -n 's/^ExecStart=.*--config \([^ ]*\).*/\1/p' "$unit")
  exec_path=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$unit")
  [ -x "$root$exec_path" ] || fail "the service starts $exec_path, which the package does not install"
  if [ -n "$config" ]; then
    [ -f "$root$config" ] || fail "the service reads $config, which the package does not install"
    grep -qx "$config" "$root/var/lib/dpkg/info/rallypoint-server.conffiles" 2>/dev/null ||
      fail "$config is not a conffile: an upgrade would overwrite the administrator's changes"
    start_server "$work/server.out" "$root$exec_path" --config "$root$config" --workers 0 || true
    [ -n "$server_pid" ] || { cat "$work/server.out"; fail "the packaged server did not start with $config"; }
    kill -TERM "$server_pid"
    wait "$server_pid" || { cat "$work/server.out"; fail "the packaged server did not stop cleanly"; }
    server_pid=
  fi
fi

# Removing takes the programs away; purging takes the configuration too.
in_root -r rallypoint rallypoint-server >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out"; fail "dpkg could not remove them"; }
[ ! -e "$root/usr/bin/rallypoint" ] && [ ! -e "$root/usr/bin/rallypoint-server" ] || fail "removed, but the programs stay"
[ ! -e "$root/usr/share/rallypoint" ] || fail "removed, but the game's data stays"
in_root --purge rallypoint rallypoint-server >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out"; fail "dpkg could not purge them"; }
left=$(find "$root" -type f -not -path "$root/var/*" | head -5)
[ -z "$left" ] || fail "purged, but files stay: $left"
echo "check-packages: $(basename "$game") and $(basename "$server") built and checked"
