/*
 * Turns menu choices into the process-wide values that match scenes read. The named actions are
 * thin calls into three helpers that assign static state, so a later action overwrites an earlier
 * one wherever both write the same value. ChooseDoublesMode chains a mode action and a strength
 * action, and the functions at the end clear values when a match is left.
 */
#include "setup/ModeActions.h"

#include "setup/Register.h"

namespace rp {
namespace {

// Character index that slot 1 gets in every singles match against the computer.
constexpr int kSinglesVsComputerPlayerType = 10;

// Sets the camera itself, as no mode action runs with it and an earlier split-screen choice would
// otherwise stay on.
void SinglesAgainstComputer(int difficulty) {
  PointsStatics::doublesOn = false;
  BotMovementStatics::amIABot = true;
  BotMovementStatics::difficultyLevel = difficulty;
  SinglePlayerCameraStatics::twoPlayerCam = false;
  PlayerMovementStatics::playerType = kSinglesVsComputerPlayerType;
}

// Leaves the camera and the Red partner's flag alone, since those belong to the mode action it is
// combined with.
void DoublesAgainstComputer(int difficulty) {
  PointsStatics::doublesOn = true;
  BotMovementStatics::amIABot = true;
  BotMovementStatics::difficultyLevel = difficulty;
}

void ModeWithoutDifficulty(bool doubles, bool blueIsComputer, bool redPartnerIsComputer, bool splitScreen) {
  PointsStatics::doublesOn = doubles;
  BotMovementStatics::amIABot = blueIsComputer;
  DubP3MoveStatics::amIABot = redPartnerIsComputer;
  SinglePlayerCameraStatics::twoPlayerCam = splitScreen;
}

}  // namespace

void PlayGameEasy() { SinglesAgainstComputer(0); }
void PlayGameMedium() { SinglesAgainstComputer(1); }
void PlayGameHard() { SinglesAgainstComputer(2); }
void PlayGameVeryHard() { SinglesAgainstComputer(3); }
void PlayGameUnbeatable() { SinglesAgainstComputer(4); }
void PlayGameSecret() { SinglesAgainstComputer(6); }

void PlayGameAtStrength(int difficulty) {
  switch (difficulty) {
    case 0: PlayGameEasy(); break;
    case 1: PlayGameMedium(); break;
    case 2: PlayGameHard(); break;
    case 3: PlayGameVeryHard(); break;
    case 4: PlayGameUnbeatable(); break;
    // Numbers such as 5 or -1 also end up here and play at strength 6.
    default: PlayGameSecret(); break;
  }
}

void DubGameEasy() { DoublesAgainstComputer(0); }
void DubGameMedium() { DoublesAgainstComputer(1); }
void DubGameHard() { DoublesAgainstComputer(2); }
void DubGameVeryHard() { DoublesAgainstComputer(3); }
void DubGameUnbeatable() { DoublesAgainstComputer(4); }

void Play2PGame() { ModeWithoutDifficulty(false, false, true, true); }
void SinglePlayerDub() { ModeWithoutDifficulty(true, true, true, false); }
void WithBotPlayDoublesGame() { ModeWithoutDifficulty(true, true, false, true); }
void PlayDoublesGame() { ModeWithoutDifficulty(true, false, false, false); }

void ChooseDoublesMode(DoublesMode mode, int difficulty) {
  switch (mode) {
    case DoublesMode::Partner: SinglePlayerDub(); break;
    case DoublesMode::Friend: WithBotPlayDoublesGame(); break;
    // Returns instead of breaking, because a strength action would hand the Blue side to the
    // computer.
    case DoublesMode::Four: PlayDoublesGame(); return;
  }
  void (*const strengths[])() = {DubGameEasy, DubGameMedium, DubGameHard, DubGameVeryHard, DubGameUnbeatable};
  // The range check keeps the index inside the five entries: 6 or -1 plays Easy, unlike in
  // singles, where they play the secret strength.
  strengths[difficulty >= 0 && difficulty <= 4 ? difficulty : 0]();
}

void ClearMatchLength() {
  // Zero stands for "not chosen": the RallyReferee constructor turns it into 7 points and 1 game.
  PointsStatics::pointsToWin = 0;
  PointsStatics::gamesToWin = 0;
}

void WriteMatchLeftValues() { BotMovementStatics::amIABot = false; }

void WriteReturnToMainValues() {
  BotMovementStatics::amIABot = false;
  TrainingSStatics::timerOn = false;
  ClearMatchLength();
}

}  // namespace rp
