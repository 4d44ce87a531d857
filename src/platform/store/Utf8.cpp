#include "platform/store/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace rp {
namespace {

// Length in bytes of the well-formed UTF-8 character at the start of text, or 0 when the
// bytes there are not one (overlong forms, surrogates and values above U+10FFFF included).
std::size_t Utf8CharLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string SafeUtf8(std::string_view text, std::size_t maxBytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string safe;
  safe.reserve(std::min(text.size(), maxBytes));
  while (!text.empty()) {
    const std::size_t length = Utf8CharLength(text);
    const std::string_view piece = length > 0 ? text.substr(0, length) : kReplacement;
    if (safe.size() + piece.size() > maxBytes) break;
    safe += piece;
    text.remove_prefix(length > 0 ? length : 1);
  }
  return safe;
}

}  // namespace rp
