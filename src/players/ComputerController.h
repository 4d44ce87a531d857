#pragma once
// The computer drives the court player by the class's computer rule table
// (CourtPlayerRules::computer): it waits its reaction delay after the opponent's shot, runs to
// a point short of the opponent's aim point (or straight under a close shuttle), may jump for
// a high shuttle, arms its swing every frame while chasing and chooses its shot when the
// shuttle is in one of its zones; after its own shot it recovers home. It serves two seconds
// after its serve state begins.
//
// A class that shares a half with a partner derives from this and replaces Goal().
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Routine.h"
#include "players/CourtPlayerController.h"

namespace rp {

class ComputerController : public CourtPlayerController {
 public:
  // `delayStarted` is the class's static when it keeps one (the menu rally's players), else
  // this controller's own flag.
  explicit ComputerController(bool* delayStartedStatic = nullptr);

  bool botShot = false, botJumpChanceRolled = false;
  bool botCanServe = false, serveWaitStarted = false, botServe = false;
  bool& delayStarted() { return *delayStarted_; }
  bool delayStarted() const { return *delayStarted_; }

  void Start(CourtPlayerCore& player) override;
  FrameIntent Frame(CourtPlayerCore& player) override;
  StrokeIntent ServeStep(CourtPlayerCore& player) override;
  StrokeIntent SwingStep(CourtPlayerCore& player) override;
  int ChooseTarget(CourtPlayerCore& player, ShotKind shot) override;
  void AfterOwnHit(CourtPlayerCore& player) override;
  bool IsComputer() const override { return true; }

 protected:
  // Whether it arms a swing at all now (doubles: not right after the partner's hit).
  virtual bool MaySwing(const CourtPlayerCore& /*player*/) const { return true; }
  // The horizontal goal (from its own position) on a grounded frame of a live rally.
  virtual glm::vec3 Goal(CourtPlayerCore& player, const glm::vec3& own, const glm::vec3& ball, bool opponentHitLast);
  Routine DelayBotReaction(CourtPlayerCore& player);

 private:
  // The shot when the shuttle is in one of its zones (one draw), else none.
  std::optional<ShotKind> ShotSelection(CourtPlayerCore& player);
  Routine BotServeWait();

  bool ownDelayStarted_ = false;
  bool* delayStarted_;
};

}  // namespace rp
