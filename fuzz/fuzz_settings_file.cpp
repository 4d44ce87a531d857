// Feeds arbitrary text to the settings and preference file reader. Whatever it accepts must
// be written back as text that reads to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store/KeyValueFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const rp::StoredKinds kinds : {rp::StoredKinds::BoolsAndInts, rp::StoredKinds::Strings}) {
    const auto values = rp::ParseKeyValueText(text, kinds);
    if (!values) continue;
    const auto again = rp::ParseKeyValueText(rp::FormatKeyValueFile(*values), kinds);
    if (!again || *again != *values) std::abort();
  }
  return 0;
}
