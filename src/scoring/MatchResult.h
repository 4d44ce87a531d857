#pragma once
// The last finished match as the result panel of the main menu shows it: the score of every
// game, the winner, and after a match against the computer the experience it earned and where
// the level stands now. Kept in a process-wide value because the match scene is gone when the
// menu shows it; the referee writes it, the menu reads it once.
#include <optional>
#include <vector>

#include "scoring/Sides.h"

namespace rp {

// The final score of one finished game.
struct GameScore {
  int red = 0;
  int blue = 0;
  bool operator==(const GameScore&) const = default;
};

// What PLAY AGAIN needs to start the same match again.
struct MatchSetup {
  bool againstComputer = false;  // BotMovement.amIABot
  int difficultyLevel = 0;
  bool twoPlayerCam = false;
  bool doublesOn = false;
  int pointsToWin = 7;
  int gamesToWin = 1;
  // An online match (set by the online match when it starts): PLAY AGAIN is a rematch in the
  // same room, and the panel speaks for this device's player, 1 Red or 2 Blue (0: watched).
  bool online = false;
  int onlineSlot = 0;
};

struct MatchResult {
  MatchSetup setup;
  std::vector<GameScore> games;  // in the order played
  Side winner = Side::None;
  // Against the computer only: the award and the career after it.
  float experienceGained = 0.0f;
  int levelBefore = 1;
  int levelAfter = 1;
  float experience = 0.0f;        // playerEXP after the award
  float experienceNeeded = 5.0f;  // to leave levelAfter
  // False when the career could not be written at the match end: the panel says the progress
  // was not saved. Whoever saves sets it.
  bool progressSaved = true;
};

struct LastMatch {
  // Filled from a match's start to its end; shown by the next main menu and then cleared.
  static inline MatchResult building;
  static inline std::optional<MatchResult> toShow;

  // Match start: a fresh record of the match about to be played (the length already settled).
  static void Begin();
  // Match end, around the experience award: takes the career before and after it.
  static void BeforeAward();
  static void Finish(Side winner, const std::vector<GameScore>& games);
  // The menu takes the result to show; nothing the next time.
  static std::optional<MatchResult> Take();
};

}  // namespace rp
