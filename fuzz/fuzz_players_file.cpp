// A players.toml in the data folder is outside data: any text must be read over the built-in
// tables or refused cleanly, and every character and racquet value it leaves must be one the
// reader accepts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "players/PlayersData.h"

namespace {

bool Within(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

bool Usable(const rp::CharacterStats& c) {
  return Within(c.speed, 0.1f, 20.0f) && Within(c.inaccuracy, 0.0f, 2.0f) && Within(c.extraJumpPower, 0.0f, 5.0f) &&
         Within(c.energyRegen, 0.0f, 5.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    rp::Log::SetQuiet(true);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rp::PlayersData read = rp::LoadPlayersDataFromString(text, "fuzz");
  const rp::StatTables& t = read.stats;
  for (const auto* rows : {&t.singles, &t.doubles, &t.online})
    for (const rp::CharacterStats& c : *rows)
      if (!Usable(c)) __builtin_trap();
  if (!Usable(t.versusComputer) || !Usable(t.onlineVersusComputer)) __builtin_trap();
  for (const rp::RacquetBonus& b : t.racquets)
    if (!Within(b.swing, 0.0f, 0.45f) || !Within(b.smash, 0.0f, 1.0f)) __builtin_trap();
  for (std::string_view name : rp::kCourtPlayerClasses)
    if (!Within(read.RulesFor(name).control.swingLockBase, 0.05f, 2.0f)) __builtin_trap();
  return 0;
}
