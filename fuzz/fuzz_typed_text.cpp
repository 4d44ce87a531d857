// Typed text comes from the platform's keyboard and clipboard as bytes: whatever arrives,
// the cleaned text is valid UTF-8 without control characters, limits never split a
// character, and removing characters keeps it valid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/TypedText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t limit = data[0] % 24;
  const std::string_view raw(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string clean = rp::CleanTypedText(raw);
  if (rp::CleanTypedText(clean) != clean) std::abort();  // cleaning twice changes nothing: it was valid
  for (unsigned char c : clean)
    if (c < 0x20 || c == 0x7F) std::abort();
  const std::string cut = rp::FirstCharacters(clean, limit);
  if (rp::CharacterCount(cut) > limit || rp::CleanTypedText(cut) != cut) std::abort();
  if (clean.compare(0, cut.size(), cut) != 0) std::abort();
  std::size_t count = rp::CharacterCount(clean);
  while (rp::RemoveLastCharacter(clean)) {
    if (rp::CharacterCount(clean) != --count || rp::CleanTypedText(clean) != clean) std::abort();
  }
  return 0;
}
