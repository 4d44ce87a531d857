/*
 * Measures the rally behind the menu by listening to callbacks instead of inspecting the play. On
 * start it hooks whichever background players and shuttle relaunch the scene holds; from then on
 * hits and landings feed the counters, while each frame only advances the frame count and elapsed
 * time. A flag set by a landing and cleared by the next shot links the two kinds of event. Readers
 * get a copy of the figures with the open gap closed off, which the print function lays out.
 */
#include "launch/MenuRallyTally.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "court/ResetShuttle.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "players/BackgroundBot.h"
#include "players/Shot.h"

namespace rp {
namespace {

// The same shot counts as a different kind depending on the racquet zone: a Drive played overhead
// is a smash, and a Clear or Drop from the lift zone is a lift or net lift.
MenuShotKind KindOf(ShotKind shot, int strokeState) {
  switch (shot) {
    case ShotKind::Clear: return strokeState == kLiftZone ? MenuShotKind::Lift : MenuShotKind::Clear;
    case ShotKind::Drive: return strokeState == kOverhead ? MenuShotKind::Smash : MenuShotKind::Drive;
    case ShotKind::Drop: return strokeState == kLiftZone ? MenuShotKind::NetLift : MenuShotKind::Drop;
    default: return MenuShotKind::Clear;  // the background players never serve
  }
}

// Indexed by MenuShotKind, so the names must stay in the enum's order.
constexpr const char* kKindNames[kMenuShotKinds] = {"clear", "lift", "smash", "drive", "drop", "net lift"};

}  // namespace

void MenuRallyTally::OnStart() {
  // It starts inside the first frame, whose time has already passed.
  startedAt_ = lastShotAt_ = Time::time - Time::deltaTime;
  Scene* scene = &object().scene();
  CourtPlayerCore* players[2] = {scene->FindComponent<BackgroundBot1>(), scene->FindComponent<BackgroundBot2>()};
  for (int i = 0; i < 2; ++i) {
    if (!players[i]) continue;
    players[i]->hitObserver = [this, i](const CourtPlayerCore& hitter, const HitOutcome&) {
      CountShot(i, KindOf(hitter.currentShot, hitter.strokeState()));
    };
  }
  if (auto* relaunch = scene->FindComponent<ResetShuttle>()) relaunch->relaunched = [this] {
    ++figures_.landings;
    landedSinceShot_ = true;
  };
}

void MenuRallyTally::OnFrame() {
  ++figures_.frames;
  figures_.simulatedSeconds = Time::time - startedAt_;
}

void MenuRallyTally::CountShot(int player, MenuShotKind kind) {
  ++figures_.shots[static_cast<std::size_t>(player)];
  ++figures_.byKind[static_cast<std::size_t>(player)][static_cast<std::size_t>(kind)];
  // Several landings with no shot between them count once, because the flag is only raised again,
  // not added up.
  if (landedSinceShot_ && player == 1) ++figures_.firstShotsAfterLandingByBot2;
  landedSinceShot_ = false;
  // The gap has to be taken before lastShotAt_ moves to the present, or it would be zero.
  figures_.longestGapSeconds = std::max(figures_.longestGapSeconds, Time::time - lastShotAt_);
  lastShotAt_ = Time::time;
}

MenuRallyFigures MenuRallyTally::figures() const {
  MenuRallyFigures f = figures_;
  // Counts the stretch since the last shot: a start at 0, a last shot at 10 and 14.5 s simulated
  // give 4.5. Only the copy changes, so reading mid-run does not disturb the tally.
  f.longestGapSeconds = std::max(f.longestGapSeconds, startedAt_ + f.simulatedSeconds - lastShotAt_);
  return f;
}

void PrintMenuRallyFigures(std::ostream& out, const MenuRallyFigures& f, bool stillBackground) {
  out << std::fixed << std::setprecision(2);
  out << "menu rally: " << f.frames << " frames, " << f.simulatedSeconds << " s simulated\n";
  if (stillBackground) out << "the still background is on: no rally runs behind the menu\n";
  const char* names[2] = {"BackgroundBot1", "BackgroundBot2"};
  for (std::size_t p = 0; p < 2; ++p) {
    out << names[p] << ": " << f.shots[p] << " shots (";
    for (int k = 0; k < kMenuShotKinds; ++k)
      out << (k ? ", " : "") << kKindNames[k] << " " << f.byKind[p][static_cast<std::size_t>(k)];
    out << ")\n";
  }
  const int total = f.shots[0] + f.shots[1];
  out << "landings: " << f.landings << " (first shot after a landing by BackgroundBot2: "
      << f.firstShotsAfterLandingByBot2 << ")\n";
  // Left out when nothing has landed, which avoids dividing by zero; 25 shots over 5 landings
  // print 5.00.
  if (f.landings > 0) out << "shots per landing: " << static_cast<double>(total) / f.landings << "\n";
  out << "longest stretch without a shot: " << f.longestGapSeconds << " s\n";
}

}  // namespace rp
