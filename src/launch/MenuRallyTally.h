#pragma once
// Counts what the rally behind the main menu plays: shots by each background player and by
// kind, landings, and the longest stretch of simulated time without a shot. The headless
// menu run (--headless --menu) prints it; tests read it.
#include <array>
#include <cstdint>
#include <iosfwd>

#include "platform/core/Component.h"

namespace rp {

// The kinds of hit a watcher tells apart, by the shot and the racquet zone.
enum class MenuShotKind { Clear, Lift, Smash, Drive, Drop, NetLift };
inline constexpr int kMenuShotKinds = 6;

struct MenuRallyFigures {
  std::array<int, 2> shots{};                               // BackgroundBot1, BackgroundBot2
  std::array<std::array<int, kMenuShotKinds>, 2> byKind{};  // [player][MenuShotKind]
  int landings = 0;
  int firstShotsAfterLandingByBot2 = 0;  // should stay 0: BackgroundBot1 plays every first shot
  double longestGapSeconds = 0.0;        // simulated seconds without a shot, the start and end counted
  double simulatedSeconds = 0.0;
  std::uint64_t frames = 0;
};

// Add to a built menu scene before its first frame; it hooks the two players and the relaunch
// when it starts.
class MenuRallyTally : public Component {
 public:
  void OnStart() override;
  void OnFrame() override;

  // The figures so far, with the stretch that is still running counted.
  MenuRallyFigures figures() const;

 private:
  void CountShot(int player, MenuShotKind kind);

  MenuRallyFigures figures_;
  double lastShotAt_ = 0.0;
  double startedAt_ = 0.0;
  bool landedSinceShot_ = true;  // the first shot of all counts as the first after a landing
};

// The figures as the command line prints them.
void PrintMenuRallyFigures(std::ostream& out, const MenuRallyFigures& f, bool stillBackground);

}  // namespace rp
