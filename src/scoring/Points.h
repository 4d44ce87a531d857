#pragma once
// The match scene's referee, on the object named "Points". It sets the court up for the
// chosen mode, watches the rally state the shuttle and the court players write and hands each
// ended rally to its rules (RallyReferee), then applies what the rules decide to the court:
// energy back, the players to their serve spots, and at the match end the scene's
// MatchEndPolicy. Each event then goes to every subscriber, in order: what a person sees and
// hears (labels, signals, sounds, the return to the menu) is a subscriber the scene adds.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "scoring/MatchEndPolicy.h"
#include "scoring/MatchResult.h"
#include "scoring/RallyReferee.h"
#include "scoring/RallyRules.h"
#include "setup/Register.h"

namespace rp {

class CharacterController;
class Object;
class Transform;

class Points : public Component, public PointsStatics {
 public:
  // "Player1".."Player4": who served or hit last; written by the court players.
  std::string lastHitter;

  // Scene references; any of them may be missing in a test scene (logged and skipped).
  Object* shuttle = nullptr;
  Object* singlesBounds = nullptr;
  Object* doublesBounds = nullptr;

  // One court player as the referee handles it: the body it shows for the mode, the transform
  // it teleports to the serve spots and the controller it switches off around the teleport.
  struct SlotLink {
    Object* body = nullptr;
    Transform* location = nullptr;
    CharacterController* movement = nullptr;
  };
  // By slot number, 1..4 (entry 0 is unused); singles uses slots 1 and 2. CourtPlayerLinks.h
  // fills them.
  std::array<SlotLink, 5> singlesSlots{};
  std::array<SlotLink, 5> doublesSlots{};
  // Ten serve spots (see ServiceRules.h for their order) and two home points per side.
  std::vector<Transform*> serviceBoxes;
  std::vector<Transform*> redServicePoints;
  std::vector<Transform*> blueServicePoints;
  // Home markers of the doubles computer players of slots 2, 3 and 4.
  Transform* doubP2Pos = nullptr;
  Transform* doubP3Pos = nullptr;
  Transform* doubP4Pos = nullptr;

  // Every referee event, after the court has been set for it: the players stand where it put
  // them and, at the match end, the policy has run. Subscribers are called in the order they
  // subscribed; they may read this component but must not end the rally themselves.
  using Listener = std::function<void(const RefereeEvent&, const Points&)>;
  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

  // What happens to the result when the match is won; the scene chooses it. None: nothing
  // is kept.
  std::unique_ptr<MatchEndPolicy> matchEnd;

  // Online: a device that follows the room's referee sets this false and never ends a rally
  // itself; the referee's judgement reaches it through ApplyJudgedRally.
  bool judgesRallies = true;
  // Asked every frame while an ended rally waits to be judged; false holds the judgement (a
  // remote player's return may still be on its way). Unset: judged at once.
  std::function<bool()> mayJudge;
  // Told after every rally this referee judged, once its events are applied: the report and
  // who served it.
  std::function<void(const RallyReport& report, int servedBy)> onJudged;
  // Ends the rally as another device's referee judged it (`servedBy` served it there).
  void ApplyJudgedRally(const RallyReport& report, int servedBy);
  // The flags the rally has ended with so far, as the referee would judge them.
  RallyReport Report() const;

  void OnStart() override;
  void OnFrame() override;

  void GameReset();
  void HardReset();
  // A fresh match in the same scene; games played and the last game's winner are kept.
  void HarderReset();
  void EnergyRecover(float amount);
  // Experience needed to leave `level` (the progression's rule).
  static float PlayerEXP(int level);

  // The match end: the rules close the match and the scene's policy runs at once; when it
  // could not keep the progress, SaveFailed follows once the result has shown.
  Routine GameOver(MatchAward award);

  // Service and serve positions.
  void EvenServes();
  void OddServes();
  // A rally that cannot be finished (a device of an online match dropped out during it):
  // nobody scores, the shuttle goes, and the same player serves again from the spot for
  // the score.
  void Let();
  void DoublesServePositions();

  // Read-only views for the presentation and for tests.
  int redScore() const { return referee().redScore(); }
  int blueScore() const { return referee().blueScore(); }
  int redGamesWon() const { return referee().redGames(); }
  int blueGamesWon() const { return referee().blueGames(); }
  int games() const { return referee().gamesPlayed(); }
  bool redWonLast() const { return referee().lastGameWinner() == Side::Red; }
  bool blueWonLast() const { return referee().lastGameWinner() == Side::Blue; }
  // Every game finished in this match so far, in order.
  const std::vector<GameScore>& finishedGames() const { return referee().finishedGames(); }
  // The match-end policy could not keep this match's progress.
  bool progressNotSaved() const { return progressNotSaved_; }
  int redFormation() const { return referee().redFormation(); }
  int blueFormation() const { return referee().blueFormation(); }
  void SetFormationForTests(int red, int blue) { referee_.SetFormation(red, blue); }
  // The rules this referee runs; they exist from the scene's start on.
  const RallyReferee& referee() const { return referee_; }

 private:
  void EndRally(const RallyReport& report, int servedBy);
  void Apply(const RefereeEvents& events);
  void Apply(const PointWon& e);
  void Apply(const ServiceChange& e);
  void Apply(const GameWon& e);
  void Apply(const MatchWon& e);
  void Apply(const SaveFailed&) {}
  void Publish(const RefereeEvent& event);
  void SinglesServeFrom(int slot1Box, int slot2Box);
  Transform* ServiceBox(int index) const;
  Transform* ServicePoint(Side side, int index) const;
  void ClearRally();

  // Until the scene starts the referee plays a default match length; OnStart sets the real one.
  RallyReferee referee_{false, 0, 0};
  std::vector<Listener> listeners_;
  bool progressNotSaved_ = false;
};

}  // namespace rp
