#include "players/LineUpDescriptions.h"

#include <algorithm>
#include <cmath>

#include "players/PlayerStats.h"

namespace rp {
namespace {

// The swing lock before the racquet shortens it (s), as the hit rules have it.
constexpr float kSwingLock = 0.5f;

struct Change {
  const char* what;
  int percent;  // signed, rounded
};

int Percent(float value, float reference) {
  if (reference == 0.0f) return 0;
  return static_cast<int>(std::lround((value / reference - 1.0f) * 100.0f));
}

std::string Describe(std::vector<Change> changes, const char* whenEven) {
  std::erase_if(changes, [](const Change& c) { return c.percent == 0; });
  if (changes.empty()) return whenEven;
  std::stable_sort(changes.begin(), changes.end(),
                   [](const Change& a, const Change& b) { return std::abs(a.percent) > std::abs(b.percent); });
  std::string line;
  for (const Change& c : changes) {
    if (!line.empty()) line += ", ";
    line += c.what;
    line += c.percent > 0 ? " +" : " ";
    line += std::to_string(c.percent) + "%";
  }
  line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
  return line;
}

}  // namespace

std::string CharacterDescription(int playerType) {
  const StatTables& t = BuiltInStats();
  const CharacterStats c = t.Singles(playerType), ref = t.Singles(0);
  // Accuracy shows as the aim error it leaves: lower is truer.
  return Describe({{"speed", Percent(c.speed, ref.speed)},
                   {"aim error", Percent(c.inaccuracy, ref.inaccuracy)},
                   {"smash power", Percent(c.extraJumpPower, ref.extraJumpPower)},
                   {"energy regeneration", Percent(c.energyRegen, ref.energyRegen)}},
                  "Even: speed, aim and smash power all in the middle");
}

std::string RacquetDescription(int racquetType) {
  const StatTables& t = BuiltInStats();
  const RacquetBonus r = t.Racquet(racquetType), ref = t.Racquet(0);
  const CharacterStats base = t.Singles(0);
  // Swing speed: how much sooner the player may move again after a swing.
  return Describe({{"swing speed", Percent(kSwingLock - ref.swing, kSwingLock - r.swing)},
                   {"smash power", Percent(base.extraJumpPower + r.smash, base.extraJumpPower + ref.smash)}},
                  "Even: swing speed and smash power in the middle");
}

}  // namespace rp
