#pragma once
// The one court player: hit resolution, energy, human control and computer control, run by
// every court-player class with its own profile and its own static fields.
//
// Each game class (PlayerMovement, BotMovement, and later the doubles, training, menu-rally
// and online players) derives from CourtPlayer<ItsStatics> (CourtPlayer.h), which binds this
// core to that class's stroke state, energy and aim point, and supplies its profile. A class
// that can be played by a person or by the computer picks the mode when it starts
// (ComputerControlled()).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "players/CourtPlayerProfile.h"
#include "players/EnergyModel.h"
#include "players/PlayerActions.h"
#include "players/PlayerStats.h"
#include "players/Shot.h"
#include "players/ShotModel.h"

namespace rp {

class CharacterController;
class Object;
class Rigidbody;
class ShotManager;
class Transform;

// References to the static fields of the class that runs the core.
struct SlotStaticsRef {
  int* strokeState = nullptr;
  int* strokePossible = nullptr;
  float* energyCurr = nullptr;
  float* energyMax = nullptr;
  float* xTargetHitTo = nullptr;  // the class's own aim point, when it keeps one
  float* zTargetHitTo = nullptr;
};

class CourtPlayerCore : public Component {
 public:
  static constexpr int kTargetCount = 13;

  CourtPlayerCore(const CourtPlayerProfile& profile, const SlotStaticsRef& statics);

  const CourtPlayerProfile& profile() const { return profile_; }

  // ---- scene references (wired by the scene builder) ----
  std::array<Transform*, kTargetCount> targets{};  // aim markers on the far half
  Transform* shuttle = nullptr;
  Object* shuttleObject = nullptr;
  Rigidbody* shuttleBody = nullptr;
  std::string* lastHitter = nullptr;  // Points.lastHitter
  Transform* basePosition = nullptr;  // the computer's home spot
  // Where this class's computer mode runs after the opponent's shot: the opponent's aim point.
  const float* opponentAimX = nullptr;
  const float* opponentAimZ = nullptr;

  // Presentation hooks; wired to the animator, the audio source and the energy bar.
  std::function<void(std::string_view state)> playAnimation;
  std::function<void(const HitSound& sound)> playSound;
  std::function<void(const EnergyBarLook& look)> showEnergyBar;
  PlayerActions actions;  // named input actions (copied from DefaultPlayerActions())
  // Side view: the stick axes are remapped (SinglePlayerCamera.altCamera).
  std::function<bool()> sideView;
  // Told about every hit and serve after the shuttle's velocity is set (balance figures, tests).
  std::function<void(const CourtPlayerCore& hitter, const HitOutcome& outcome)> hitObserver;

  // ---- scene data ----
  float jumpSpeed = 4.0f;   // take-off speed (units/s)
  float gravity = 9.8f;     // body's downward acceleration (units/s²)
  float swingSpeed = 0.0f;  // shortens the swing lock (s per unit factor)

  // ---- stats ----
  float speed = 3.0f, inaccuracy = 0.3f, extraJumpPower = 1.0f, energyRegen = 1.0f;
  float newSpd = 0.0f, newInacc = 0.0f, newJump = 0.0f;
  float botDelaySpeed = 0.0f;
  float botSwingSpeed = 0.0f;
  int levelOfBot = 0;  // the computer's strength, read when it starts

  // ---- control state ----
  int player = 0;  // input player index
  float horizontal = 0.0f, vertical = 0.0f;
  glm::vec3 moveDirection{0.0f};
  bool clear = false, drive = false, drop = false, shortServe = false, longServe = false;
  bool detectHit = false;
  bool allowMovement = true;
  ShotKind currentShot = ShotKind::Clear;
  int targetX = 0;
  bool computerPlays = false;
  // Computer mode.
  bool delayStarted = false, botShot = false, botJumpChanceRolled = false;
  bool botCanServe = false, serveWaitStarted = false, botServe = false;
  std::string lastAnimation;  // the last state requested (for the presentation and tests)

  // ---- hit resolution ----
  void ShuttleContact();
  glm::vec3 CheckHitDirection();
  float CrossCourtSmash() const;
  float CrossCourtDrop() const;
  float PowerDueToState() const;
  float LagDueToState() const;
  void RacquetSound();

  // ---- energy ----
  void EnergyOnJump();
  void EnergyFirstPress();
  void EnergyOnHit();
  void EnergyRegen();
  void EnergyLevels();
  float energy() const { return *statics_.energyCurr; }

  // ---- control ----
  virtual void ServiceContact();
  virtual void PlayerContact();
  void PlayAnimation();
  Routine InputBuffer();
  Routine FrameWait();
  Routine delayGameStart();
  Routine DelayBotReaction();
  Routine BotServeWait();
  void BotShotSelection();

  // The stats of this class when it starts (character, racquet, progression or strength).
  virtual void CharacterSelect() {}
  // Computer mode is chosen when the player starts.
  virtual bool ComputerControlled() const { return false; }
  // How much the swing lock is shortened (s per unit factor).
  virtual float SwingLockShortening() const { return swingSpeed; }

  CharacterController* controller() const { return controller_; }
  ShotManager* shotManager() const { return shotManager_; }
  int strokeState() const { return *statics_.strokeState; }
  int strokePossible() const { return *statics_.strokePossible; }

  void OnStart() override;
  void OnFrame() override;
  void OnFixedStep() override;

 protected:
  // May this player strike now? The last-hitter rule; doubles add the receiver rule.
  virtual bool MayHit() const;
  // Runs after the shuttle's velocity is set (doubles: formation and hit counters).
  virtual void AfterShuttleContact();
  // The computer's horizontal goal (from its own position) on a grounded frame of a live
  // rally: the singles rules chase the opponent's aim point after the reaction delay and
  // recover home after its own shot. Doubles players choose between partner and self here.
  virtual glm::vec3 ComputerGoal(const glm::vec3& own, const glm::vec3& ball, bool opponentHitLast);
  // The opponent side hit last: the computer's jump chance and chase apply.
  virtual bool OpponentHitLast() const;
  void RequestAnimation(std::string_view state);
  void ApplyStats(const CharacterStats& stats);

  const SlotStaticsRef statics_;

 private:
  void HumanFrame();
  void ComputerFrame();
  void HumanFixedStep();
  void ComputerFixedStep();
  void MoveBody();
  void Serve();
  bool RallyLive() const;
  bool Grounded() const;
  glm::vec3 BodyPosition() const;
  glm::vec3 TargetPosition(int index) const;
  void StartSwingWindow();
  void LogOnce(const std::string& what);

  const CourtPlayerProfile profile_;
  CharacterController* controller_ = nullptr;
  ShotManager* shotManager_ = nullptr;
  ShotSet fallbackShots_;
  std::vector<std::string> logged_;  // each missing-reference message once
};

}  // namespace rp
