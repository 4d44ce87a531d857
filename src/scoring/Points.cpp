#include "scoring/Points.h"

#include <algorithm>
#include <utility>

#include "court/StrokeStates.h"
#include "menus/Progression.h"
#include "menus/SaveSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/physics/CharacterController.h"
#include "scoring/ServiceRules.h"
#include "scoring/Teleport.h"
#include "setup/ModeActions.h"

namespace rp {
namespace {

// Energy given back after every rally and at the start of every game (energy units).
constexpr float kRallyEnergy = 10.0f;
constexpr float kGameEnergy = 75.0f;
// How long a referee signal shows (s) and how long the match result shows before the menu (s).
constexpr double kSignalSeconds = 1.0;
constexpr double kMatchEndSeconds = 2.0;
// A match started without choosing its length.
constexpr int kDefaultPointsToWin = 7;
constexpr int kDefaultGamesToWin = 1;

void SetActiveIfPresent(Object* object, bool active) {
  if (object) object->SetActive(active);
}

template <class Owner>
void Recover(float amount) {
  Owner::energyCurr = std::min(Owner::energyMax, Owner::energyCurr + amount);
}

}  // namespace

void Points::OnStart() {
  SetActiveIfPresent(shuttle, false);
  gameStart = false;
  SetActiveIfPresent(singP1, !doublesOn);
  SetActiveIfPresent(singP2, !doublesOn);
  for (Object* player : {doubP1, doubP2, doubP3, doubP4}) SetActiveIfPresent(player, doublesOn);
  SetActiveIfPresent(doublesBounds, doublesOn);
  SetActiveIfPresent(singlesBounds, !doublesOn);
  if (doublesOn) doublesReceiver = 0;
  bluHits = 0;
  redHits = 0;
  winText.clear();
  playerGameWins = 0;
  player2GameWins = 0;
  HardReset();
  if (gamesToWin == 0) gamesToWin = kDefaultGamesToWin;
  if (pointsToWin == 0) pointsToWin = kDefaultPointsToWin;
  ShowLabels();
}

RallyReport Points::Report() const {
  return RallyReport{landedIn, landedIn2, landedOut, redHits, bluHits, lastHitter};
}

void Points::OnFrame() {
  if (!gameStart) return;
  const RallyReport report = Report();
  if (!RallyEnded(report)) return;
  const Side winner = RallyWinner(report);
  if (winner == Side::Red) ++playerScore;
  if (winner == Side::Blue) ++player2Score;
  GameReset();
}

void Points::GameReset() {
  EnergyRecover(kRallyEnergy);
  updateScores();

  const RallyReport report = Report();
  const Side winner = RallyWinner(report);
  if (const auto call = CallForRally(report, winner)) {
    StartSignal(call->signal);
    winText = std::string(call->message);
    if (winner == Side::Red) {
      if (doublesOn) {
        RedDoubleServeWin();
      } else {
        server = 1;
        playerScore % 2 == 0 ? EvenServes() : OddServes();
      }
    } else {
      if (doublesOn) {
        BlueDoubleServeWin();
      } else {
        server = 2;
        player2Score % 2 == 0 ? EvenServes() : OddServes();
      }
    }
  }

  const Side gameWinner = GameWinner(playerScore, player2Score, pointsToWin);
  if (gameWinner != Side::None) {
    StartSignal(SignalFor(gameWinner));
    winText = std::string(GameWonMessage(gameWinner));
    redWonLastGame = gameWinner == Side::Red;
    blueWonLastGame = gameWinner == Side::Blue;
    int& gamesWon = gameWinner == Side::Red ? playerGameWins : player2GameWins;
    ++gamesWon;
    ++gamesPlayed;
    if (gamesWon == gamesToWin) {
      winText = std::string(MatchWonMessage(gameWinner));
      playerGameWins = 0;
      player2GameWins = 0;
      HardReset();
      StartRoutine(GameOver());
    } else {
      HardReset();
    }
  }

  ClearRally();
  ShowLabels();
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

void Points::HardReset() {
  EnergyRecover(kGameEnergy);
  if (audienceSound) {
    audienceSound->clip = gameSound;
    audienceSound->Play();
  }
  playerScore = 0;
  player2Score = 0;
  FirstServerOfGame();
  if (doublesOn) {
    bluHits = 0;
    redHits = 0;
  }
  updateScores();
}

void Points::HarderReset() {
  playerGameWins = 0;
  player2GameWins = 0;
  HardReset();
}

void Points::updateScores() {
  playerScoreText = RedScoreLabel(playerScore);
  player2ScoreText = BlueScoreLabel(player2Score);
  playerGameText = std::to_string(playerGameWins);
  player2GameText = std::to_string(player2GameWins);
  ShowLabels();
}

void Points::ShowLabels() {
  const std::pair<Text*, const std::string*> shown[] = {{playerScoreLabel, &playerScoreText},
                                                        {player2ScoreLabel, &player2ScoreText},
                                                        {playerGameLabel, &playerGameText},
                                                        {player2GameLabel, &player2GameText},
                                                        {winLabel, &winText}};
  for (const auto& [label, text] : shown)
    if (label) label->text = *text;
}

void Points::EnergyRecover(float amount) {
  if (doublesOn) {
    Recover<DubP1MoveStatics>(amount);
    Recover<DubP2MoveStatics>(amount);
    Recover<DubP3MoveStatics>(amount);
    Recover<DubP4MoveStatics>(amount);
  } else {
    Recover<PlayerMovementStatics>(amount);
    Recover<BotMovementStatics>(amount);
  }
}

float Points::PlayerEXP(int level) { return ExperienceToLeaveLevel(level); }

void Points::StartSignal(RefereeSignal signal) { StartRoutine(signal == RefereeSignal::Left ? RefLeft() : RefRight()); }

Routine Points::RefLeft() {
  if (umpireSound) umpireSound->Play();
  SetActiveIfPresent(refLeft, true);
  co_await Wait(kSignalSeconds);
  SetActiveIfPresent(refLeft, false);
}

Routine Points::RefRight() {
  if (umpireSound) umpireSound->Play();
  SetActiveIfPresent(refRight, true);
  co_await Wait(kSignalSeconds);
  SetActiveIfPresent(refRight, false);
}

Routine Points::GameOver() {
  // The award reads the match length, so it comes before the length is cleared.
  if (BotMovementStatics::amIABot) {
    const MatchAward award{BotMovementStatics::difficultyLevel, pointsToWin, gamesToWin, gamesPlayed, redWonLastGame};
    if (awardExperience)
      awardExperience(award);
    else
      AwardMatchExperience(true, award.difficultyLevel, award.pointsToWin, award.gamesToWin, award.gamesPlayed,
                           award.redWonLastGame);
  }
  gamesPlayed = 0;
  ClearMatchLength();
  if (savePlayer)
    savePlayer();
  else
    SaveSystem::SavePlayer();
  co_await Wait(kMatchEndSeconds);
  WriteMatchLeftValues();
  SceneManager::LoadScene(0);
}

Transform* Points::ServiceBox(int index) const {
  return index >= 0 && index < static_cast<int>(serviceBoxes.size()) ? serviceBoxes[index] : nullptr;
}

Transform* Points::ServicePoint(Side side, int index) const {
  const auto& points = side == Side::Red ? redServicePoints : blueServicePoints;
  return index >= 0 && index < static_cast<int>(points.size()) ? points[index] : nullptr;
}

void Points::SinglesServeFrom(int slot1Box, int slot2Box) {
  TeleportPlayers({playerMovement, player2Movement},
                  {{"slot 1", playerLocation, ServiceBox(slot1Box)}, {"slot 2", player2Location, ServiceBox(slot2Box)}});
}

void Points::EvenServes() {
  const SinglesServeSpots spots = SinglesSpotsForScore(0);
  SinglesServeFrom(spots.slot1Box, spots.slot2Box);
}

void Points::OddServes() {
  const SinglesServeSpots spots = SinglesSpotsForScore(1);
  SinglesServeFrom(spots.slot1Box, spots.slot2Box);
}

void Points::DoubleServeWin(Side winner) {
  const int winnerScore = winner == Side::Red ? playerScore : player2Score;
  const DoublesService after = DoublesServiceAfterRally(winner, winnerScore, {server, p1LastSide, p2LastSide});
  server = after.server;
  p1LastSide = after.p1LastSide;
  p2LastSide = after.p2LastSide;
  DoublesServePositions();
}

void Points::RedDoubleServeWin() { DoubleServeWin(Side::Red); }
void Points::BlueDoubleServeWin() { DoubleServeWin(Side::Blue); }

void Points::DoublesServePositions() {
  const int servingScore = SideOfSlot(server) == Side::Red ? playerScore : player2Score;
  const auto layout = DoublesServeLayoutFor(server, servingScore, p1LastSide, p2LastSide);
  if (!layout) return;
  p1LastSide = layout->p1LastSide;
  p2LastSide = layout->p2LastSide;
  const auto& box = layout->boxOfSlot;
  TeleportPlayers({doubPlayer1Movement, doubPlayer2Movement, doubPlayer3Movement, doubPlayer4Movement},
                  {{"slot 1", doubP1Location, ServiceBox(box[1])},
                   {"slot 2", doubP2Location, ServiceBox(box[2])},
                   {"slot 3", doubP3Location, ServiceBox(box[3])},
                   {"slot 4", doubP4Location, ServiceBox(box[4])}});
  const auto& home = layout->homePointOfSlot;
  const struct {
    Transform* marker;
    Side side;
    int slot;
  } markers[] = {{doubP2Pos, Side::Blue, 2}, {doubP3Pos, Side::Red, 3}, {doubP4Pos, Side::Blue, 4}};
  for (const auto& m : markers) {
    const Transform* point = ServicePoint(m.side, home[m.slot]);
    if (m.marker && point) m.marker->SetPosition(point->position());
  }
  doublesReceiver = layout->receiver;
}

void Points::FirstServerOfGame() {
  const Side lastWinner = redWonLastGame ? Side::Red : blueWonLastGame ? Side::Blue : Side::None;
  if (!doublesOn) {
    const SinglesServeSpots spots = SinglesSpotsForScore(0);
    SinglesServeFrom(spots.slot1Box, spots.slot2Box);
    server = FirstSinglesServer(lastWinner);
    return;
  }
  const DoublesService first = FirstDoublesService(lastWinner);
  server = first.server;
  p1LastSide = first.p1LastSide;
  p2LastSide = first.p2LastSide;
  DoublesServePositions();
}

}  // namespace rp
