#pragma once
// The two computer players who rally without end behind the main menu: BackgroundBot1 on
// slot 1 (Red, x < 0) and BackgroundBot2 on slot 2 (Blue, x > 0). They are the singles
// computer player with the serve, the energy and the strength taken out. What they play by
// (a short fixed reaction delay, a swing lock after every hit, a jump chance at every
// strength, a livelier shot table near the net, aim points without error, always live) is
// their rule table in data/players.toml, and so are their fixed stats; here is their shared
// state.
// Both share one last-hitter record ("bot1" / "bot2") and keep their swing lock and reaction
// delay in their class's static fields, which the shuttle's relaunch and the background
// option reset.
#include <memory>

#include "players/ComputerController.h"
#include "players/CourtPlayer.h"
#include "setup/Register.h"

namespace rp {

// The menu's players sit in the singles seats, but write their own names and never serve (the
// rally is always live).
constexpr CourtPlayerProfile BackgroundSeat(std::string_view className, int slot) {
  CourtPlayerProfile p = HalfCourtSeat(className, slot, /*writesAimPoint=*/true);
  p.hitterName = slot == 1 ? "bot1" : "bot2";
  p.opponentName = slot == 1 ? "bot2" : "bot1";
  p.servesWhen = 0;
  return p;
}

inline constexpr CourtPlayerProfile kBackgroundBot1Profile = BackgroundSeat("BackgroundBot1", 1);
inline constexpr CourtPlayerProfile kBackgroundBot2Profile = BackgroundSeat("BackgroundBot2", 2);

// What both background players share: the fixed stats, computer control, and the one
// last-hitter record, BackgroundBot1.lastHitter.
template <class Statics>
class BackgroundRallyPlayer : public CourtPlayer<Statics> {
 public:
  void CharacterSelect() override {
    this->ApplyFixedStats();
  }

 protected:
  explicit BackgroundRallyPlayer(const CourtPlayerProfile& profile) : CourtPlayer<Statics>(profile) {
    this->lastHitter = &BackgroundBot1Statics::lastHitter;
  }
  // Always the computer, waiting on its class's delayStarted.
  std::unique_ptr<CourtPlayerController> MakeController() const override {
    return std::make_unique<ComputerController>(this->statics_.delayStarted);
  }
};

class BackgroundBot1 : public BackgroundRallyPlayer<BackgroundBot1Statics>, public BackgroundBot1Statics {
 public:
  // By class these name the statics, as the relaunch and the background option use them.
  using BackgroundBot1Statics::allowMovement;
  using BackgroundBot1Statics::delayStarted;
  using BackgroundBot1Statics::lastHitter;

  BackgroundBot1();
  // Plays first: the last hit is the other's, its delay has passed, and the shuttle falls
  // from where the scene hung it.
  void OnStart() override;
};

class BackgroundBot2 : public BackgroundRallyPlayer<BackgroundBot2Statics>, public BackgroundBot2Statics {
 public:
  using BackgroundBot2Statics::allowMovement;
  using BackgroundBot2Statics::delayStarted;

  BackgroundBot2();
};

}  // namespace rp
