/*
 * Filters typed UTF-8 and cuts it at code point boundaries. CleanTypedText checks each sequence
 * through Decode; the other helpers only look for continuation bytes (10xxxxxx), so they rely on
 * text that is already valid.
 */
#include "platform/ui/TypedText.h"

#include <cstdint>

namespace rp {
namespace {

// Length of the valid UTF-8 sequence at i and its code point; 0 when malformed.
std::size_t Decode(std::string_view s, std::size_t i, std::uint32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const std::uint8_t b0 = byte(i);
  std::size_t len = 0;
  std::uint32_t min = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    // min is the smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and
    // is refused as overlong by the last check.
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const std::uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool IsControl(std::uint32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

}  // namespace

std::string CleanTypedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    const std::size_t len = Decode(text, i, cp);
    if (len == 0) {
      // For E2 82 41 this skips E2, then the stray 82, and keeps the "A"; skipping the whole
      // announced length would lose it.
      ++i;  // skip one bad byte and resynchronise
      continue;
    }
    if (!IsControl(cp)) out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string FirstCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80) {
      // Cuts only when one more character begins, so the continuation bytes of the last kept one
      // stay with it.
      if (seen == maxCharacters) return std::string(text.substr(0, i));
      ++seen;
    }
  }
  return std::string(text);
}

bool RemoveLastCharacter(std::string& text) {
  if (text.empty()) return false;
  std::size_t i = text.size() - 1;
  while (i > 0 && (static_cast<std::uint8_t>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
  return true;
}

}  // namespace rp
