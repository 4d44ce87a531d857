/*
 * Copies the flags of five register blocks into one value; the result is a snapshot, so a caller
 * that keeps it misses flag writes made afterwards.
 */
#include "setup/MatchConfig.h"

#include "setup/Register.h"

namespace rp {

MatchConfig CurrentMatchConfig() {
  MatchConfig c;
  c.doubles = PointsStatics::doublesOn;
  c.online = NetworkControllerStatics::networkMode;
  c.blueIsComputer = BotMovementStatics::amIABot;
  c.redPartnerIsComputer = DubP3MoveStatics::amIABot;
  c.splitScreen = SinglePlayerCameraStatics::twoPlayerCam;
  c.difficulty = BotMovementStatics::difficultyLevel;
  c.pointsToWin = PointsStatics::pointsToWin;
  c.gamesToWin = PointsStatics::gamesToWin;
  return c;
}

}  // namespace rp
