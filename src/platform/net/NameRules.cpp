/*
 * Checks names by decoding them as UTF-8 one code point at a time and counting as it goes. A
 * malformed sequence or a control character ends the count with nothing, which the name checks
 * turn into a reason text. The limits apply to that count, not to bytes, so a two-byte letter
 * costs one character.
 */
#include "platform/net/NameRules.h"

#include <cstdint>

namespace rp::net {
namespace {

// The code point of the well-formed character at text[at], advancing at; nothing when the
// bytes there are not one.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  // The caller must keep at below text.size(), as the lead byte is read unchecked. On failure at
  // stays where it was.
  const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return text[at++];
  std::size_t length = 0;
  std::uint32_t cp = 0;
  // Bounds for the second byte only; later bytes may be anything from 0x80 to 0xBF.
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0Fu;
    // A smaller second byte would encode a value below U+0800, which has a shorter form.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    // F4 90 would begin a value above U+10FFFF, the last code point.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return std::nullopt;
  }
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t b = byte(at + i);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return std::nullopt;
    // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  at += length;
  return cp;
}

bool IsControl(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::optional<std::string> CheckName(std::string_view name, std::size_t maxCharacters, const char* what) {
  const std::optional<std::size_t> characters = CleanTextCharacters(name);
  if (!characters) return std::string(what) + " holds characters that are not allowed.";
  if (*characters > maxCharacters)
    return std::string(what) + " is longer than " + std::to_string(maxCharacters) + " characters.";
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> CleanTextCharacters(std::string_view text) {
  std::size_t at = 0, characters = 0;
  while (at < text.size()) {
    const std::optional<std::uint32_t> cp = NextCodePoint(text, at);
    if (!cp || IsControl(*cp)) return std::nullopt;
    ++characters;
  }
  return characters;
}

bool IsCleanText(std::string_view text) { return CleanTextCharacters(text).has_value(); }

std::optional<std::string> CheckPlayerName(std::string_view name) {
  // Needed here because empty text counts as clean, with zero characters, and would pass
  // CheckName.
  if (name.empty()) return std::string("The name is empty.");
  return CheckName(name, kMaxPlayerNameCharacters, "The name");
}

std::optional<std::string> CheckRoomName(std::string_view name) {
  return CheckName(name, kMaxRoomNameCharacters, "The room name");
}

std::optional<std::string> CheckRoomSize(int maxPlayers) {
  if (maxPlayers < kMinRoomSize || maxPlayers > kMaxRoomSize)
    return "A room holds " + std::to_string(kMinRoomSize) + " to " + std::to_string(kMaxRoomSize) + " players.";
  return std::nullopt;
}

}  // namespace rp::net
