#pragma once
// What a player's name, a room's name and a room's size may be. The client checks with these
// before it sends and the server checks again with the same functions, so a name the lobby
// lets through is never refused later for a reason the player could not see. Names are
// counted in characters (Unicode code points), refused, never cut: a cut name could collide
// with another or split a character.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rp::net {

inline constexpr std::size_t kMaxPlayerNameCharacters = 24;
inline constexpr std::size_t kMaxRoomNameCharacters = 32;
inline constexpr std::size_t kMaxRegionBytes = 16;
inline constexpr int kMinRoomSize = 1;
inline constexpr int kMaxRoomSize = 16;

// Valid UTF-8 (no overlong forms or surrogates) with no control character (C0, DEL, C1).
bool IsCleanText(std::string_view text);
// Code points of clean text; nothing when the text is not clean.
std::optional<std::size_t> CleanTextCharacters(std::string_view text);

// Nothing when acceptable; otherwise the reason, in a line a person can read.
std::optional<std::string> CheckPlayerName(std::string_view name);
// An empty room name is acceptable: the server picks one.
std::optional<std::string> CheckRoomName(std::string_view name);
std::optional<std::string> CheckRoomSize(int maxPlayers);

}  // namespace rp::net
