/*
 * Runs a match from its first serve to its result. The start sets the court for singles or doubles
 * and starts the rules; each frame then looks for an ended rally and passes it to the rules, which
 * answer with a list of events. Each event is first applied to the court (server, energy, serve
 * spots, match end) and then published to the subscribers. Rallies judged here and rallies judged
 * on another device share one path, EndRally, while a let goes around the rules so that the score
 * stands.
 */
#include "scoring/Points.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "court/StrokeStates.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "progression/Progression.h"
#include "scoring/MatchResult.h"
#include "scoring/ServiceRules.h"
#include "scoring/Teleport.h"
#include "setup/MatchConfig.h"
#include "setup/ModeActions.h"
#include "setup/SlotClasses.h"

namespace rp {
namespace {

// Energy given back after every rally and at the start of every game (energy units).
constexpr float kRallyEnergy = 10.0f;
constexpr float kGameEnergy = 75.0f;
// A match started without choosing its length (the rules default it the same way).
constexpr int kDefaultPointsToWin = 7;
constexpr int kDefaultGamesToWin = 1;

void SetActiveIfPresent(Object* object, bool active) {
  if (object) object->SetActive(active);
}

template <class List>
void RecoverEnergy(List list, float amount) {
  // Energy lives in static members of each player class, so no instance is needed. The sum is
  // capped: with a maximum of 100, 95 plus 10 gives 100.
  ForEachClass(list, [&]<class Owner>() { Owner::energyCurr = std::min(Owner::energyMax, Owner::energyCurr + amount); });
}

}  // namespace

void Points::OnStart() {
  const MatchConfig config = CurrentMatchConfig();
  SetActiveIfPresent(shuttle, false);
  gameStart = false;
  for (int slot = 1; slot <= 4; ++slot) {
    SetActiveIfPresent(singlesSlots[slot].body, !config.doubles);
    SetActiveIfPresent(doublesSlots[slot].body, config.doubles);
  }
  SetActiveIfPresent(doublesBounds, config.doubles);
  SetActiveIfPresent(singlesBounds, !config.doubles);
  // Cleared before the match starts, because the first serve placement below sets the real
  // receiver.
  if (config.doubles) doublesReceiver = 0;
  bluHits = 0;
  redHits = 0;
  progressNotSaved_ = false;
  referee_ = RallyReferee(config.doubles, config.pointsToWin, config.gamesToWin);
  Apply(referee_.StartMatch());
  // A match started without choosing its length plays the default one, and says so to
  // whoever reads the match's set-up from now on.
  if (config.gamesToWin == 0) gamesToWin = kDefaultGamesToWin;
  if (config.pointsToWin == 0) pointsToWin = kDefaultPointsToWin;
  // Has to follow the two defaults above: the record reads the set-up afresh and would otherwise
  // keep a length of zero for PLAY AGAIN.
  LastMatch::Begin();
}

RallyReport Points::Report() const {
  return RallyReport{landedIn, landedIn2, landedOut, redHits, bluHits, lastHitter};
}

void Points::OnFrame() {
  // ClearRally switches gameStart off, so a rally that has been judged is not judged again on the
  // next frame.
  if (!judgesRallies || !gameStart) return;
  if (!RallyEnded(Report())) return;
  // Nothing is cleared while the judgement is held, so the next frame finds the same flags and
  // asks again.
  if (mayJudge && !mayJudge()) return;
  GameReset();
}

void Points::GameReset() {
  // The report and the server are copied first, because EndRally wipes the flags and hit counts
  // and may pass the serve on, while onJudged needs the rally as it was played.
  const RallyReport report = Report();
  const int servedBy = server;
  EndRally(report, servedBy);
  if (onJudged) onJudged(report, servedBy);
}

// Leaves onJudged alone, so a device that follows another's referee does not report the judgement
// as its own.
void Points::ApplyJudgedRally(const RallyReport& report, int servedBy) { EndRally(report, servedBy); }

void Points::EndRally(const RallyReport& report, int servedBy) {
  EnergyRecover(kRallyEnergy);
  // Subscribers run inside this call. The landing flags are cleared only afterwards, so they can
  // still read how the rally ended.
  Apply(referee_.RallyEnded(report, servedBy));
  ClearRally();
}

void Points::Apply(const RefereeEvents& events) {
  for (const RefereeEvent& event : events) {
    std::visit([this](const auto& e) { Apply(e); }, event);
    Publish(event);
  }
}

void Points::Publish(const RefereeEvent& event) {
  for (const Listener& listener : listeners_) listener(event, *this);
}

void Points::Apply(const PointWon&) {}

void Points::Apply(const ServiceChange& e) {
  server = e.server;
  if (e.newGame) {
    EnergyRecover(kGameEnergy);
    if (CurrentMatchConfig().doubles) {
      bluHits = 0;
      redHits = 0;
    }
  }
  if (CurrentMatchConfig().doubles) {
    DoublesServePositions();
  } else {
    // The parity of the server's score picks the spots: at 4 the even layout is used, at 3 the odd
    // one.
    e.servingScore % 2 == 0 ? EvenServes() : OddServes();
  }
}

void Points::Apply(const GameWon&) {}

void Points::Apply(const MatchWon& e) {
  // The award reads the match length, so it is taken before the length is cleared.
  const MatchConfig config = CurrentMatchConfig();
  const MatchAward award{config.blueIsComputer, config.difficulty, referee_.pointsToWin(), referee_.gamesToWin(),
                         e.gamesPlayed, e.winner == Side::Red};
  // The award is passed by value, so the routine keeps its own copy after the match length is
  // cleared.
  StartRoutine(GameOver(award));
}

void Points::ClearRally() {
  landedIn = false;
  landedIn2 = false;
  landedOut = false;
  gameStart = false;
  SetActiveIfPresent(shuttle, false);
  ClearMatchStrokeStates();
  bluHits = 0;
  redHits = 0;
}

void Points::Let() {
  ClearRally();
  lastHitter.clear();
  // The score and the server are unchanged, so the parity leads back to the spots this rally was
  // served from.
  const int servingScore = server == 2 ? referee_.blueScore() : referee_.redScore();
  servingScore % 2 == 0 ? EvenServes() : OddServes();
}

void Points::HardReset() { Apply(referee_.StartGame()); }

void Points::HarderReset() { Apply(referee_.StartMatch()); }

void Points::EnergyRecover(float amount) {
  if (CurrentMatchConfig().doubles) RecoverEnergy(DoublesMatchClasses{}, amount);
  else RecoverEnergy(SinglesMatchClasses{}, amount);
}

float Points::PlayerEXP(int level) { return ExperienceToLeaveLevel(level); }

Routine Points::GameOver(MatchAward award) {
  // Must run before the policy, which may change level and experience; LastMatch::Finish below
  // needs both states to work out the gain.
  LastMatch::BeforeAward();
  referee_.MatchClosed();
  ClearMatchLength();
  // Without a policy there is nothing to save, and that counts as success.
  const bool saved = matchEnd ? matchEnd->Finish(award) : true;
  LastMatch::Finish(award.redWonLastGame ? Side::Red : Side::Blue, referee_.finishedGames());
  progressNotSaved_ = !saved;
  // LastMatch::Finish has just copied the record into toShow, so the outcome of the save is
  // written to that copy.
  if (LastMatch::toShow) LastMatch::toShow->progressSaved = saved;
  if (saved) co_return;
  co_await Wait(kMatchResultSeconds);
  Publish(SaveFailed{});
}

Transform* Points::ServiceBox(int index) const {
  // An index out of range, or an empty list in a bare scene, gives null rather than a bad read.
  return index >= 0 && index < static_cast<int>(serviceBoxes.size()) ? serviceBoxes[index] : nullptr;
}

Transform* Points::ServicePoint(Side side, int index) const {
  const auto& points = side == Side::Red ? redServicePoints : blueServicePoints;
  return index >= 0 && index < static_cast<int>(points.size()) ? points[index] : nullptr;
}

void Points::SinglesServeFrom(int slot1Box, int slot2Box) {
  const auto& p = singlesSlots;
  TeleportPlayers({p[1].movement, p[2].movement},
                  {{"slot 1", p[1].location, ServiceBox(slot1Box)}, {"slot 2", p[2].location, ServiceBox(slot2Box)}});
}

void Points::EvenServes() {
  // Only the parity matters, so 0 stands for every even score, as 1 does for the odd ones below.
  const SinglesServeSpots spots = SinglesSpotsForScore(0);
  SinglesServeFrom(spots.slot1Box, spots.slot2Box);
}

void Points::OddServes() {
  const SinglesServeSpots spots = SinglesSpotsForScore(1);
  SinglesServeFrom(spots.slot1Box, spots.slot2Box);
}

void Points::DoublesServePositions() {
  const int servingScore = SideOfSlot(server) == Side::Red ? referee_.redScore() : referee_.blueScore();
  const auto layout =
      DoublesServeLayoutFor(server, servingScore, referee_.redFormation(), referee_.blueFormation());
  // Without a layout nobody moves, and the formation and the receiver stay as they were.
  if (!layout) return;
  // Stored because the next placement starts from these sides.
  referee_.SetFormation(layout->p1LastSide, layout->p2LastSide);
  const auto& box = layout->boxOfSlot;
  const auto& p = doublesSlots;
  TeleportPlayers({p[1].movement, p[2].movement, p[3].movement, p[4].movement},
                  {{"slot 1", p[1].location, ServiceBox(box[1])},
                   {"slot 2", p[2].location, ServiceBox(box[2])},
                   {"slot 3", p[3].location, ServiceBox(box[3])},
                   {"slot 4", p[4].location, ServiceBox(box[4])}});
  const auto& home = layout->homePointOfSlot;
  const struct {
    Transform* marker;
    Side side;
    int slot;
  } markers[] = {{doubP2Pos, Side::Blue, 2}, {doubP3Pos, Side::Red, 3}, {doubP4Pos, Side::Blue, 4}};
  for (const auto& m : markers) {
    // Slot 1 has no home marker, so only slots 2 to 4 are moved. A missing marker or home point
    // skips that slot alone.
    const Transform* point = ServicePoint(m.side, home[m.slot]);
    if (m.marker && point) m.marker->SetPosition(point->position());
  }
  doublesReceiver = layout->receiver;
}

}  // namespace rp
