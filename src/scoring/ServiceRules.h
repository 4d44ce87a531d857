#pragma once
// Who serves next and where everybody stands for the serve: the even-court / odd-court rule
// of badminton by the serving side's score, and in doubles each side's formation (which of
// its two players stands in which service court).
//
// Service markers (indices into the referee's service boxes):
//   0 Red singles odd, 1 Red singles even, 2 Blue singles even, 3 Blue singles odd,
//   4 Red doubles odd court, 5 Red doubles even court, 6 Red partner spot,
//   7 Blue doubles odd court, 8 Blue doubles even court, 9 Blue partner spot.
// Formation bits: Red 0 = slot 1 in the even court, slot 3 in the odd court; 1 = swapped.
//                 Blue the same with slots 2 and 4.
#include <array>
#include <optional>

#include "scoring/Sides.h"

namespace rp {

// Singles: both players go to the spots of the rally winner's score parity.
struct SinglesServeSpots {
  int slot1Box;
  int slot2Box;
};
SinglesServeSpots SinglesSpotsForScore(int winnerScore);

struct DoublesServeLayout {
  // Service box each slot stands on, by slot number (entry 0 unused).
  std::array<int, 5> boxOfSlot{};
  // Index into its side's service points that each slot's home marker goes to, by slot
  // number; slot 1 is always a person and has no marker (-1).
  std::array<int, 5> homePointOfSlot{};
  int p1LastSide = 0;
  int p2LastSide = 0;
  int receiver = 0;
};

// The serve set-up for `server` (1..4) with the serving side's score; the serving side's
// bit is derived, the receiving side's bit is used as it stands. No layout for a server
// outside 1..4: nobody moves.
std::optional<DoublesServeLayout> DoublesServeLayoutFor(int server, int servingScore, int p1LastSide,
                                                        int p2LastSide);

struct DoublesService {
  int server;
  int p1LastSide;
  int p2LastSide;
};

// After `winner` won a doubles rally and its score was raised to `winnerScore`: a side that
// served and won keeps the server and swaps its two players' courts; a side that receives
// the service keeps its formation and serves from the player in the court of its score.
DoublesService DoublesServiceAfterRally(Side winner, int winnerScore, DoublesService before);

// The first server of a game (score 0-0), by the winner of the last game (None: first game
// of the match, drawn at random).
int FirstSinglesServer(Side lastGameWinner);
// Draws the server among the last winner's slots (or all four), puts it in its side's even
// court and draws the other side's formation.
DoublesService FirstDoublesService(Side lastGameWinner);

}  // namespace rp
