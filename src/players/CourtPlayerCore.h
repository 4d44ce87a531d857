#pragma once
// The one court player: the body, hit resolution and energy, run by every court-player class
// with its own profile, its own rule table and its own static fields. Who decides what the
// player does is its controller (CourtPlayerController.h): a person, the computer, or a
// remote device.
//
// Each game class (PlayerMovement, BotMovement, and later the doubles, training, menu-rally
// and online players) derives from CourtPlayer<ItsStatics> (CourtPlayer.h), which binds this
// core to that class's stroke state, energy and aim point, and supplies its profile. A class
// that can be played by a person or by the computer picks its controller when it starts
// (MakeController()).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "players/CourtPlayerController.h"
#include "players/CourtPlayerProfile.h"
#include "players/CourtPlayerRules.h"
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
  bool* allowMovement = nullptr;  // when the class keeps its swing-lock flag as a static
  bool* delayStarted = nullptr;   // when the class keeps its reaction-delay flag as a static
};

class CourtPlayerCore : public Component {
 public:
  static constexpr int kTargetCount = 13;

  CourtPlayerCore(const CourtPlayerProfile& profile, const SlotStaticsRef& statics);
  ~CourtPlayerCore() override;

  const CourtPlayerProfile& profile() const { return profile_; }
  // The class's rules; the scene sets them from data/players.toml before the player starts.
  const CourtPlayerRules& rules() const { return rules_; }
  void SetRules(const CourtPlayerRules& rules) { rules_ = rules; }
  // The stat tables its line-up, strength or fixed stats come from (the built-in ones unless set).
  const StatTables& stats() const { return stats_; }
  void SetStats(const StatTables& stats) { stats_ = stats; }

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
  // The same for the presentation: the shot's name and speed on screen.
  std::function<void(const CourtPlayerCore& hitter, const HitOutcome& outcome)> showShot;

  // ---- scene data ----
  float jumpSpeed = 4.0f;   // take-off speed (units/s)
  float gravity = 9.8f;     // body's downward acceleration (units/s²)
  float swingSpeed = 0.0f;  // shortens the swing lock (s per unit factor)

  // ---- stats ----
  float speed = 3.0f, inaccuracy = 0.3f, extraJumpPower = 1.0f, energyRegen = 1.0f;
  float newSpd = 0.0f, newInacc = 0.0f, newJump = 0.0f;
  float botDelaySpeed = 0.0f;
  float botSwingSpeed = 0.0f;

  // ---- body state ----
  int player = 0;  // input player index
  // The stick as the controller read it last (aiming reads horizontal).
  float horizontal = 0.0f, vertical = 0.0f;
  ShotKind currentShot = ShotKind::Clear;
  int targetX = 0;
  std::string lastAnimation;  // the last state requested (for the presentation and tests)
  // False during the swing lock; the class's static when it keeps one.
  bool AllowMovement() const { return *allowMovement_; }

  // ---- who drives ----
  CourtPlayerController& controller() { return *controller_; }
  const CourtPlayerController& controller() const { return *controller_; }
  bool ComputerPlays() const { return controller_->IsComputer(); }
  // Replaces the controller that the class would choose (a remote device's copy); before the
  // player starts.
  void SetController(std::unique_ptr<CourtPlayerController> controller);

  // ---- what the controllers read (the rest is in CourtPlayerView) ----
  glm::vec3 BodyPosition() const;
  void RequestAnimation(std::string_view state);

  // ---- hit resolution ----
  void ShuttleContact();
  glm::vec3 CheckHitDirection();

  // ---- energy ----
  float energy() const { return statics_.energyCurr ? *statics_.energyCurr : 0.0f; }
  bool HasEnergy() const;  // the class runs an energy budget

  // ---- serve and hit ----
  virtual void ServiceContact();
  virtual void PlayerContact();
  // How much the swing lock is shortened (s per unit factor), by the class's rule.
  float SwingLockShortening() const;

  CharacterController* characterController() const { return characterController_; }
  int strokeState() const { return *statics_.strokeState; }
  int strokePossible() const { return *statics_.strokePossible; }

  void OnStart() override;
  void OnFrame() override;
  void OnFixedStep() override;

 protected:
  int levelOfBot = 0;  // the computer's strength, read when it starts

  // The opponent side hit last: the computer's jump chance and chase apply.
  virtual bool OpponentHitLast() const;

  // The stats of this class when it starts (character, racquet, progression or strength).
  virtual void CharacterSelect() {}
  // The input player this class reads: the profile's, unless the mode moves it.
  virtual int InputPlayer() const { return profile_.inputPlayer; }
  ShotManager* shotManager() const { return shotManager_; }

  // Hit resolution's pieces.
  float CrossCourtSmash() const;
  float CrossCourtDrop() const;
  float PowerDueToState() const;
  float LagDueToState() const;
  void RacquetSound();
  void PlayAnimation();
  // The swing without a hit: its animation and the swing lock (ControlRules::missedSwings).
  void SwingAndMiss();
  Routine FrameWait();
  Routine delayGameStart();

  // Energy: what a jump, a first press and a hit cost, the regeneration, and the stats the
  // energy band leaves.
  void EnergyOnJump();
  void EnergyFirstPress();
  void EnergyOnHit();
  void EnergyRegen();
  void EnergyLevels();

  // The controller this class starts with: a person unless the class says otherwise.
  virtual std::unique_ptr<CourtPlayerController> MakeController() const;
  // May this player strike now? The last-hitter rule; doubles add the receiver rule.
  virtual bool MayHit() const;
  // Runs after the shuttle's velocity is set (doubles: formation and hit counters).
  virtual void AfterShuttleContact();
  void ApplyStats(const CharacterStats& stats);
  // Its class's fixed stats (FixedStats), where the class has them.
  void ApplyFixedStats();
  // The ground velocity and the vertical speed (units/s); gravity pulls it down each frame.
  glm::vec3 moveDirection{0.0f};
  // The saved progression and the racquet on top of the current stats and swing speed.
  void ApplyProgression(const RacquetBonus& racquet, const ProgressionBoosts& boosts);

  // Starts or ends the swing lock (the drills' own waits too).
  void SetAllowMovement(bool allow) { *allowMovement_ = allow; }

  const SlotStaticsRef statics_;

 private:
  friend class CourtPlayerView;

  bool RallyLive() const;
  bool MustServe() const;  // the rally is not live and Points.server names this slot
  bool Grounded() const;
  bool ShuttleOnOwnHalf() const;

  void Carry(const FrameIntent& intent);
  // Plays a controller's strokes in order (StrokeIntent).
  void Play(const StrokeIntent& intent);
  void Serve(ShotKind serve);
  void Hit(ShotKind shot);  // the stroke rules decide whether it strikes (PlayerContact)
  void Miss(ShotKind shot);
  void Jump();
  // Ends the frame's movement: stops a locked or waiting body, applies gravity, moves it,
  // and runs the energy.
  void MoveBody();
  void StartSwingLock();
  void ServeNow();
  glm::vec3 TargetPosition(int index) const;
  void LogOnce(const std::string& what);

  const CourtPlayerProfile profile_;
  CourtPlayerRules rules_;
  StatTables stats_;
  std::unique_ptr<CourtPlayerController> controller_;
  bool chosenController_ = false;  // SetController() replaced the class's choice
  bool ownAllowMovement_ = true;
  bool* allowMovement_;
  CharacterController* characterController_ = nullptr;
  ShotManager* shotManager_ = nullptr;
  ShotSet fallbackShots_;
  std::vector<std::string> logged_;  // each missing-reference message once
};

}  // namespace rp
