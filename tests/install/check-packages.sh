#!/usr/bin/env bash
# Builds the two Debian packages from BUILD_DIR with CPack into a temporary folder and checks them:
#   check-packages.sh BUILD_DIR
# both exist and unpack; their dependencies were worked out from the binaries; the server's
# package and its binary name no window, GL or sound library; the game's holds its data and
# launcher files.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-packages: $*" >&2; exit 1; }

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

# Each package's summary line is its own.
dpkg-deb -f "$server" Description | head -1 | grep -q "server" || fail "server package's summary: $(dpkg-deb -f "$server" Description | head -1)"
dpkg-deb -f "$game" Description | head -1 | grep -q "badminton game" || fail "game package's summary"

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
echo "check-packages: $(basename "$game") and $(basename "$server") built and checked"
