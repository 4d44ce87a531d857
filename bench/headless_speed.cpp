// Speed of the headless singles match: plays matches through the same runner as the command
// line (`--headless --autopilot --match singles`) and prints, per match and in total, the
// simulated seconds, the wall seconds and how many times real time that is.
//   headless_speed [difficulty] [points] [matches] [first seed]
// The matches use seeds first, first + 1, ...; each starts from the settings and career the
// command line restores from an empty store folder (a temporary one, removed at the end), so
// a match here plays out as the command line's match with the same seed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "launch/HeadlessMatch.h"
#include "menus/MainMenu.h"
#include "platform/store/StorePaths.h"
#include "setup/Register.h"

int main(int argc, char** argv) {
  rp::MatchOptions o;
  o.difficulty = argc > 1 ? std::atoi(argv[1]) : 2;
  o.points = argc > 2 ? std::atoi(argv[2]) : 11;
  const int matches = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const std::uint64_t firstSeed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1;
  o.games = 1;
  std::ostringstream discard;  // the rally lines; only the figures are printed
  o.out = &discard;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path stores = fs::temp_directory_path(error) / ("rp_headless_speed_" + std::to_string(::getpid()));
  rp::StorePaths::Set(stores / "config", stores / "data");
  double simulated = 0.0, wall = 0.0;
  std::uint64_t frames = 0;
  for (int m = 0; m < matches; ++m) {
    rp::ResetRegisterForTests();
    rp::RestoreSettingsAndProgression();
    o.seed = firstSeed + static_cast<std::uint64_t>(m);
    const rp::MatchSummary s = rp::PlayHeadlessMatch(o);
    std::printf("seed %llu: %s, %d rallies, %llu frames, simulated %.2f s, wall %.3f s, %.0f x real time\n",
                static_cast<unsigned long long>(o.seed), s.finished ? "finished" : "NOT finished", s.rallies,
                static_cast<unsigned long long>(s.frames), s.simulatedSeconds, s.wallSeconds,
                s.wallSeconds > 0.0 ? s.simulatedSeconds / s.wallSeconds : 0.0);
    simulated += s.simulatedSeconds;
    wall += s.wallSeconds;
    frames += s.frames;
  }
  std::printf("total: %d matches, %llu frames, simulated %.2f s, wall %.3f s, %.0f x real time\n", matches,
              static_cast<unsigned long long>(frames), simulated, wall, wall > 0.0 ? simulated / wall : 0.0);
  fs::remove_all(stores, error);
  return 0;
}
