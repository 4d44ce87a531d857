#pragma once
// Text from outside (typed names, files) made safe to store: always valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace rp {

// Valid UTF-8 of at most maxBytes: each byte that does not start a well-formed character
// (overlong forms, surrogates and values above U+10FFFF included) becomes U+FFFD, and the
// text is cut before the first character that would pass the limit.
std::string SafeUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace rp
