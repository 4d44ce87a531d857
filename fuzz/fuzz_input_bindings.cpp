// The user's input bindings file is outside data: any text must be read or refused cleanly.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputNames.h"

// Key codes are USB usage ids (SDL counts 512 scancodes), then the mouse's buttons; nothing
// accepted lies past those.
constexpr rp::KeyCode kKeyCodeLimit = rp::kKeyCodeEnd;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    rp::Log::SetQuiet(true);
    return true;
  }();
  (void)quiet;
  static const rp::InputBindings base = rp::InputBindings::BuiltIn();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto read = rp::ApplyBindingsText(base, text, "fuzz")) {
    // Whatever was accepted must be usable as is.
    for (int p = 0; p < rp::kInputPlayers; ++p)
      for (const auto& binding : read->players[p])
        for (rp::KeyCode key : binding.keys)
          if (key <= 0 || key >= kKeyCodeLimit || rp::KeyFromName(rp::KeyName(key)) != key) __builtin_trap();
    if (!(read->deadZone >= 0.0f && read->deadZone < 1.0f)) __builtin_trap();
    // Every pad input accepted is written back under a name that reads as the same input.
    for (int p = 0; p < rp::kInputPlayers; ++p)
      for (const auto& binding : read->players[p])
        for (const auto* list : {&binding.padButtons, &binding.padNegative, &binding.padPositive})
          for (const rp::PadButton& button : *list)
            if (rp::PadButtonFromName(rp::PadButtonName(button)) != button) __builtin_trap();
  }
  rp::Log::Clear();
  return 0;
}
