/*
 * Accumulates a match's figures and renders them as JSON. Hit and Rally add to the totals as play
 * goes on, while landings, per-side shot outcomes and experience are written into the struct from
 * outside. StatsJson combines those figures with a StatsHeader, building the whole text in memory,
 * and WriteStatsJson passes it to the atomic file writer. The rally histogram is not stored but
 * worked out from the rally lengths whenever it is asked for.
 */
#include "launch/MatchStats.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

namespace rp {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Number(double v, int decimals) {
  std::ostringstream s;
  // Fixed notation keeps large or tiny values out of exponent form and gives the same number of
  // decimals each time.
  s << std::fixed << std::setprecision(decimals) << v;
  return s.str();
}

const char* EndKey(ShotEnd end) {
  switch (end) {
    case ShotEnd::In: return "in";
    case ShotEnd::Net: return "net";
    case ShotEnd::Out: return "out";
    case ShotEnd::Own: return "ownHalf";
  }
  return "?";
}

void SideJson(std::ostringstream& j, const std::string& label, const SideStats& s) {
  j << "{\"label\": " << Quoted(label) << ", \"shots\": " << s.shots.shots << ", \"byKind\": {";
  for (int k = 0; k < kShotKinds; ++k)
    j << (k ? ", " : "") << "\"" << ShotKindKey(ShotKind(k)) << "\": " << s.byKind[std::size_t(k)];
  j << "}, \"in\": " << s.shots.end(ShotEnd::In) << ", \"net\": " << s.shots.end(ShotEnd::Net)
    << ", \"out\": " << s.shots.end(ShotEnd::Out) << ", \"ownHalf\": " << s.shots.end(ShotEnd::Own)
    << ", \"winners\": " << s.shots.winners << ", \"errors\": " << s.errors()
    << ", \"fastestKmh\": " << Number(s.fastestKmh, 1) << "}";
}

}  // namespace

const char* ShotKindKey(ShotKind kind) {
  switch (kind) {
    case ShotKind::Clear: return "clear";
    case ShotKind::Drive: return "drive";
    case ShotKind::Drop: return "drop";
    case ShotKind::ShortServe: return "shortServe";
    case ShotKind::LongServe: return "longServe";
  }
  return "?";
}

// Updates the count by kind and the fastest launch; shots.shots comes from the tally instead. A
// launch of 100 units/s is 100 / 1.336 = 74.9 m/s, or about 269.5 km/h.
void MatchStats::Hit(int s, ShotKind kind, float launchUnitsPerSecond) {
  SideStats& st = side(s);
  const int k = static_cast<int>(kind);
  // A kind outside the array is left out of byKind, yet its speed still counts towards the
  // fastest.
  if (k >= 0 && k < kShotKinds) ++st.byKind[std::size_t(k)];
  // units/s -> m/s -> km/h
  st.fastestKmh = std::max(st.fastestKmh, launchUnitsPerSecond / kUnitsPerMetre * 3.6f);
}

void MatchStats::Rally(int shots, int red, int blue, bool gameEnded) {
  rallyShots.push_back(shots);
  if (scoreCourse.empty()) scoreCourse.emplace_back();
  scoreCourse.back().emplace_back(red, blue);
  // Opens the next game's list at once, so after the last game the course ends with an empty list
  // that readers must skip.
  if (gameEnded) scoreCourse.emplace_back();
}

// Rallies of 3, 1 and 3 shots give {1, 0, 2}. The longest rally sets the size, and no rallies give
// an empty result.
std::vector<int> MatchStats::RallyHistogram() const {
  const int longest = rallyShots.empty() ? 0 : *std::max_element(rallyShots.begin(), rallyShots.end());
  std::vector<int> out(std::size_t(std::max(longest, 0)), 0);
  for (int n : rallyShots)
    if (n > 0) ++out[std::size_t(n - 1)];
  return out;
}

std::string StatsJson(const StatsHeader& h, const MatchStats& s) {
  std::ostringstream j;
  j << "{\n  \"format\": 1,\n  \"mode\": " << Quoted(h.mode) << ",\n  \"players\": " << Quoted(h.players)
    << ",\n  \"seed\": " << h.seed << ",\n  \"finished\": " << (h.finished ? "true" : "false")
    << ",\n  \"winner\": " << (h.finished ? (h.redWon ? "\"red\"" : "\"blue\"") : "null") << ",\n  \"games\": [";
  for (std::size_t g = 0; g < h.games.size(); ++g)
    j << (g ? ", " : "") << "{\"red\": " << h.games[g].first << ", \"blue\": " << h.games[g].second << "}";
  j << "],\n  \"rallies\": " << h.rallies << ",\n  \"matchSeconds\": " << Number(h.matchSeconds, 2)
    << ",\n  \"sides\": {\n    \"red\": ";
  SideJson(j, h.labels[0], s.sides[0]);
  j << ",\n    \"blue\": ";
  SideJson(j, h.labels[1], s.sides[1]);
  j << "\n  },\n  \"landings\": [";
  for (std::size_t i = 0; i < s.landings.size(); ++i) {
    const ShotLanding& l = s.landings[i];
    j << (i ? ",\n    " : "\n    ") << "{\"side\": \"" << (l.side == 1 ? "red" : "blue") << "\", \"x\": "
      << Number(l.x, 2) << ", \"z\": " << Number(l.z, 2) << ", \"end\": \"" << EndKey(l.end) << "\"}";
  }
  j << (s.landings.empty() ? "" : "\n  ") << "],\n  \"rallyShots\": [";
  for (std::size_t i = 0; i < s.rallyShots.size(); ++i) j << (i ? ", " : "") << s.rallyShots[i];
  j << "],\n  \"rallyLengthHistogram\": [";
  const std::vector<int> histogram = s.RallyHistogram();
  for (std::size_t i = 0; i < histogram.size(); ++i) j << (i ? ", " : "") << histogram[i];
  j << "],\n  \"scoreCourse\": [";
  // The separator hangs on this flag rather than on an index because empty games are skipped, and
  // a skipped one must not leave a stray comma.
  bool firstGame = true;
  for (const auto& game : s.scoreCourse) {
    if (game.empty()) continue;
    j << (firstGame ? "" : ", ") << "[";
    firstGame = false;
    for (std::size_t i = 0; i < game.size(); ++i)
      j << (i ? ", " : "") << "[" << game[i].first << ", " << game[i].second << "]";
    j << "]";
  }
  j << "],\n  \"experienceGained\": "
    << (s.experienceGained ? Number(*s.experienceGained, 3) : std::string("null")) << "\n}\n";
  return j.str();
}

// A failed write is logged and reported as false, so the caller decides whether it matters.
bool WriteStatsJson(const std::string& file, const StatsHeader& header, const MatchStats& stats) {
  if (WriteFileAtomically(file, StatsJson(header, stats))) return true;
  Log::Warning("the statistics could not be written to " + file);
  return false;
}

}  // namespace rp
