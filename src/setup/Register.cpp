/*
 * Puts process-wide values back to their start values, mostly through small templates that each
 * handle one group of fields. The tag parameter in the header gives each owner its own copy of a
 * group, so the templates have to run once per owner. The values here repeat the initialisers in
 * the header, and a change to one must be made in the other.
 */
#include "setup/Register.h"

namespace rp {
namespace {

template <class T>
void ResetStroke() {
  T::strokeState = 0;
  T::strokePossible = 0;
}
template <class T>
void ResetEnergy() {
  // Current energy goes to 0 rather than to the maximum, matching its initialiser.
  T::energyMax = 100.0f;
  T::energyCurr = 0.0f;
}
template <class T>
void ResetAim() {
  T::xTargetHitTo = 0.0f;
  T::zTargetHitTo = 0.0f;
}
template <class T>
void ResetLineUp() {
  T::playerType = 0;
  T::racquetType = 0;
}
// T must have stroke, energy and line-up fields; CoachStatics, which has only the stroke ones,
// would not compile here. Aim is reset separately because slots 3 and 4 in doubles have no aim of
// their own.
template <class T>
void ResetMatchPlayer() {
  ResetStroke<T>();
  ResetEnergy<T>();
  ResetLineUp<T>();
}

}  // namespace

// Also overwrites the progression held in memory, so a test that needs a certain level must set it
// after this call.
void ResetRegisterForTests() {
  using PM = PlayerMovementStatics;
  ResetMatchPlayer<PM>();
  ResetAim<PM>();
  PM::swingSpeedBoost = 0.0f;
  PM::smashRacquetBonus = 0.0f;
  // Levels start at 1, unlike the counters around it.
  PM::playerLevel = 1;
  PM::playerEXP = 0.0f;
  PM::playerPoints = 0;
  PM::speedBoost = PM::accuracyBoost = PM::smashPowerBoost = PM::energyBoost = 0;

  using BM = BotMovementStatics;
  ResetMatchPlayer<BM>();
  BM::smashRacquetBonus = 0.0f;
  BM::amIABot = false;
  BM::difficultyLevel = 0;

  ResetMatchPlayer<DubP1MoveStatics>();
  ResetAim<DubP1MoveStatics>();
  ResetMatchPlayer<DubP2MoveStatics>();
  ResetAim<DubP2MoveStatics>();
  ResetMatchPlayer<DubP3MoveStatics>();
  DubP3MoveStatics::amIABot = false;
  ResetMatchPlayer<DubP4MoveStatics>();

  ResetStroke<PlayerMovementTrainStatics>();
  PlayerMovementTrainStatics::points = 0;
  ResetStroke<CoachStatics>();
  CoachStatics::enabledClears = CoachStatics::enabledSmashes = CoachStatics::enabledDrops = false;
  ResetStroke<BackgroundBot1Statics>();
  ResetAim<BackgroundBot1Statics>();
  BackgroundBot1Statics::lastHitter.clear();
  BackgroundBot1Statics::allowMovement = BackgroundBot1Statics::delayStarted = false;
  ResetStroke<BackgroundBot2Statics>();
  ResetAim<BackgroundBot2Statics>();
  BackgroundBot2Statics::allowMovement = BackgroundBot2Statics::delayStarted = false;

  PointsStatics::doublesOn = false;
  PointsStatics::pointsToWin = PointsStatics::gamesToWin = 0;
  PointsStatics::gameStart = PointsStatics::landedIn = PointsStatics::landedIn2 = PointsStatics::landedOut = false;
  PointsStatics::server = PointsStatics::doublesReceiver = PointsStatics::redHits = PointsStatics::bluHits = 0;

  TrainingSStatics::landed = 0;
  TrainingSStatics::startTraining = false;
  // The one flag of this block that starts as true.
  TrainingSStatics::shuttleNotHitYet = true;
  TrainingSStatics::pointTaken = false;
  TrainingSStatics::timerOn = false;
  // Leaves the optional without a value, which is not the same as holding an empty string.
  TrainingSStatics::trainingType.reset();
  ResetShuttleStatics::landed = false;

  MusicOptionMenuStatics::menuMusic = false;
  QualityOptionMenuStatics::qualityMenu = 0;
  BackgroundOptionMenuStatics::staticBackground = false;
  SinglePlayerCameraStatics::twoPlayerCam = false;
  SinglePlayerCameraStatics::altCamera = false;
  SinglePlayerCameraStatics::isMobile = false;
}

}  // namespace rp
