#pragma once
// The match scene's referee and scoreboard, on the object named "Points". It sets the court
// up for the chosen mode, watches the rally state the shuttle and the court players write,
// awards each rally, moves the service and the players, counts games and the match, gives
// energy back between rallies, and at the match end awards experience, saves the progression
// and returns to the main menu.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "scoring/RallyRules.h"
#include "setup/Register.h"

namespace rp {

class AudioSource;
class CharacterController;
class Object;
class Text;
class Transform;

// What the experience award at the match end reads; taken before the match length is cleared.
struct MatchAward {
  int difficultyLevel = 0;
  int pointsToWin = 0;
  int gamesToWin = 0;
  int gamesPlayed = 0;
  bool redWonLastGame = false;
};

class Points : public Component, public PointsStatics {
 public:
  // "Player1".."Player4": who served or hit last; written by the court players.
  std::string lastHitter;

  // Scene references; any of them may be missing in a test scene (logged and skipped).
  Object* shuttle = nullptr;
  Object* refLeft = nullptr;   // shown when Blue scores
  Object* refRight = nullptr;  // shown when Red scores
  Object* singP1 = nullptr;
  Object* singP2 = nullptr;
  Object* doubP1 = nullptr;
  Object* doubP2 = nullptr;
  Object* doubP3 = nullptr;
  Object* doubP4 = nullptr;
  Object* singlesBounds = nullptr;
  Object* doublesBounds = nullptr;

  Transform* playerLocation = nullptr;
  Transform* player2Location = nullptr;
  CharacterController* playerMovement = nullptr;
  CharacterController* player2Movement = nullptr;
  Transform* doubP1Location = nullptr;
  Transform* doubP2Location = nullptr;
  Transform* doubP3Location = nullptr;
  Transform* doubP4Location = nullptr;
  CharacterController* doubPlayer1Movement = nullptr;
  CharacterController* doubPlayer2Movement = nullptr;
  CharacterController* doubPlayer3Movement = nullptr;
  CharacterController* doubPlayer4Movement = nullptr;
  // Ten serve spots (see ServiceRules.h for their order) and two home points per side.
  std::vector<Transform*> serviceBoxes;
  std::vector<Transform*> redServicePoints;
  std::vector<Transform*> blueServicePoints;
  // Home markers of the doubles computer players of slots 2, 3 and 4.
  Transform* doubP2Pos = nullptr;
  Transform* doubP3Pos = nullptr;
  Transform* doubP4Pos = nullptr;

  // Score labels and the message line, as shown on screen.
  std::string playerScoreText;
  std::string player2ScoreText;
  std::string playerGameText;
  std::string player2GameText;
  std::string winText;
  // The on-screen labels that show the five texts above, written whenever a text changes;
  // any of them may be missing (headless runs and tests without a HUD).
  Text* playerScoreLabel = nullptr;
  Text* player2ScoreLabel = nullptr;
  Text* playerGameLabel = nullptr;
  Text* player2GameLabel = nullptr;
  Text* winLabel = nullptr;

  // The umpire's call with every referee signal; the crowd plays `gameSound` at each new game.
  AudioSource* umpireSound = nullptr;
  AudioSource* audienceSound = nullptr;
  ClipPtr gameSound;

  // The match end's experience award (only after a match against the computer) and save.
  // Empty: the progression's own award rule and SaveSystem::SavePlayer. Headless runs and
  // tests set them to watch the match end or to keep the progression file untouched.
  static inline std::function<void(const MatchAward&)> awardExperience;
  static inline std::function<void()> savePlayer;

  void OnStart() override;
  void OnFrame() override;

  void GameReset();
  void HardReset();
  // A fresh match in the same scene; games played and the last game's winner are kept.
  void HarderReset();
  void updateScores();
  void EnergyRecover(float amount);
  // Experience needed to leave `level` (the progression's rule).
  static float PlayerEXP(int level);

  Routine RefLeft();
  Routine RefRight();
  Routine GameOver();

  // Service and serve positions.
  void EvenServes();
  void OddServes();
  void RedDoubleServeWin();
  void BlueDoubleServeWin();
  void DoublesServePositions();

  // Read-only views for the presentation and for tests.
  int redScore() const { return playerScore; }
  int blueScore() const { return player2Score; }
  int redGamesWon() const { return playerGameWins; }
  int blueGamesWon() const { return player2GameWins; }
  int games() const { return gamesPlayed; }
  bool redWonLast() const { return redWonLastGame; }
  bool blueWonLast() const { return blueWonLastGame; }
  int redFormation() const { return p1LastSide; }
  int blueFormation() const { return p2LastSide; }
  void SetFormationForTests(int red, int blue) {
    p1LastSide = red;
    p2LastSide = blue;
  }

 private:
  RallyReport Report() const;
  void StartSignal(RefereeSignal signal);
  void SinglesServeFrom(int slot1Box, int slot2Box);
  void DoubleServeWin(Side winner);
  void FirstServerOfGame();
  Transform* ServiceBox(int index) const;
  Transform* ServicePoint(Side side, int index) const;
  void ClearRally();
  void ShowLabels();

  int playerScore = 0;
  int player2Score = 0;
  int playerGameWins = 0;
  int player2GameWins = 0;
  int gamesPlayed = 0;
  bool redWonLastGame = false;
  bool blueWonLastGame = false;
  int p1LastSide = 0;
  int p2LastSide = 0;
};

}  // namespace rp
