#pragma once
// The match the menus or the command line set up, as one value: the mode, who plays each seat,
// the computer's strength and the match length. The menus write the register's flags
// (ModeActions.h); code that only reads the mode reads this value instead, worked out from those
// flags each time it is asked, so it never disagrees with them and needs no reset of its own.
namespace rp {

struct MatchConfig {
  bool doubles = false;               // PointsStatics::doublesOn
  bool online = false;                // NetworkControllerStatics::networkMode: an online match scene runs
  bool blueIsComputer = false;        // BotMovementStatics::amIABot: the computer plays the Blue side
                                      // (singles slot 2, doubles 2 and 4) and experience is awarded
  bool redPartnerIsComputer = false;  // DubP3MoveStatics::amIABot: the computer plays doubles slot 3
  bool splitScreen = false;           // SinglePlayerCameraStatics::twoPlayerCam
  int difficulty = 0;                 // BotMovementStatics::difficultyLevel: 0 Easy .. 4 Unbeatable, 6 Secret
  int pointsToWin = 0;                // PointsStatics; 0 until a match starts (it plays 7)
  int gamesToWin = 0;                 // PointsStatics; 0 until a match starts (it plays 1)

  // The computer plays this seat (slots 1..4; singles has 1 and 2): slots 2 and 4 are the Blue
  // side's, slot 3 is the Red partner, slot 1 is always a person.
  bool ComputerPlays(int slot) const {
    if (slot == 2 || slot == 4) return blueIsComputer;
    return slot == 3 && redPartnerIsComputer;
  }
};

MatchConfig CurrentMatchConfig();

}  // namespace rp
