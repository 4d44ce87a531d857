#pragma once
// Text that players type (names, room names) arrives as UTF-8 from the platform. These
// helpers keep it valid and printable and count it in characters (code points), so a
// limit of 12 characters never cuts a letter in half.
#include <cstddef>
#include <string>
#include <string_view>

namespace rp {

// Drops malformed UTF-8 (bad lead bytes, truncated or overlong sequences, surrogates) and
// control characters, keeping everything else exactly.
std::string CleanTypedText(std::string_view text);
// Code points in valid UTF-8.
std::size_t CharacterCount(std::string_view text);
// The first maxCharacters code points of valid UTF-8.
std::string FirstCharacters(std::string_view text, std::size_t maxCharacters);
// Removes the last code point of valid UTF-8; false when empty.
bool RemoveLastCharacter(std::string& text);

}  // namespace rp
