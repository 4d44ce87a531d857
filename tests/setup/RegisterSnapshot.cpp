#include "setup/RegisterSnapshot.h"

#include <sstream>

namespace rp::testing {
namespace {

std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(int v) { return std::to_string(v); }
std::string Text(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
std::string Text(const std::string& v) { return "\"" + v + "\""; }
std::string Text(const std::optional<std::string>& v) { return v ? Text(*v) : "null"; }

void Scramble(bool& v) { v = !v; }
void Scramble(int& v) { v += 77; }
void Scramble(float& v) { v += 77.5f; }
void Scramble(std::string& v) { v += "#scrambled"; }
void Scramble(std::optional<std::string>& v) { v = v ? std::nullopt : std::optional<std::string>("#scrambled"); }

#define RP_ENTRY(field) RegisterEntry{#field, [] { return Text(field); }, [] { Scramble(field); }}
#define RP_STROKE(owner) RP_ENTRY(owner::strokeState), RP_ENTRY(owner::strokePossible)
#define RP_ENERGY(owner) RP_ENTRY(owner::energyMax), RP_ENTRY(owner::energyCurr)
#define RP_AIM(owner) RP_ENTRY(owner::xTargetHitTo), RP_ENTRY(owner::zTargetHitTo)
#define RP_LINEUP(owner) RP_ENTRY(owner::playerType), RP_ENTRY(owner::racquetType)

}  // namespace

const std::vector<RegisterEntry>& RegisterEntries() {
  static const std::vector<RegisterEntry> entries{
      RP_STROKE(PlayerMovementStatics),
      RP_ENERGY(PlayerMovementStatics),
      RP_AIM(PlayerMovementStatics),
      RP_LINEUP(PlayerMovementStatics),
      RP_ENTRY(PlayerMovementStatics::swingSpeedBoost),
      RP_ENTRY(PlayerMovementStatics::smashRacquetBonus),
      RP_ENTRY(PlayerMovementStatics::playerLevel),
      RP_ENTRY(PlayerMovementStatics::playerEXP),
      RP_ENTRY(PlayerMovementStatics::playerPoints),
      RP_ENTRY(PlayerMovementStatics::speedBoost),
      RP_ENTRY(PlayerMovementStatics::accuracyBoost),
      RP_ENTRY(PlayerMovementStatics::smashPowerBoost),
      RP_ENTRY(PlayerMovementStatics::energyBoost),
      RP_STROKE(BotMovementStatics),
      RP_ENERGY(BotMovementStatics),
      RP_LINEUP(BotMovementStatics),
      RP_ENTRY(BotMovementStatics::smashRacquetBonus),
      RP_ENTRY(BotMovementStatics::amIABot),
      RP_ENTRY(BotMovementStatics::difficultyLevel),
      RP_STROKE(DubP1MoveStatics),
      RP_ENERGY(DubP1MoveStatics),
      RP_AIM(DubP1MoveStatics),
      RP_LINEUP(DubP1MoveStatics),
      RP_STROKE(DubP2MoveStatics),
      RP_ENERGY(DubP2MoveStatics),
      RP_AIM(DubP2MoveStatics),
      RP_LINEUP(DubP2MoveStatics),
      RP_STROKE(DubP3MoveStatics),
      RP_ENERGY(DubP3MoveStatics),
      RP_LINEUP(DubP3MoveStatics),
      RP_ENTRY(DubP3MoveStatics::amIABot),
      RP_STROKE(DubP4MoveStatics),
      RP_ENERGY(DubP4MoveStatics),
      RP_LINEUP(DubP4MoveStatics),
      RP_STROKE(PlayerMovementTrainStatics),
      RP_ENTRY(PlayerMovementTrainStatics::points),
      RP_STROKE(CoachStatics),
      RP_ENTRY(CoachStatics::enabledClears),
      RP_ENTRY(CoachStatics::enabledSmashes),
      RP_ENTRY(CoachStatics::enabledDrops),
      RP_STROKE(BackgroundBot1Statics),
      RP_AIM(BackgroundBot1Statics),
      RP_ENTRY(BackgroundBot1Statics::lastHitter),
      RP_ENTRY(BackgroundBot1Statics::allowMovement),
      RP_ENTRY(BackgroundBot1Statics::delayStarted),
      RP_STROKE(BackgroundBot2Statics),
      RP_AIM(BackgroundBot2Statics),
      RP_ENTRY(BackgroundBot2Statics::allowMovement),
      RP_ENTRY(BackgroundBot2Statics::delayStarted),
      RP_ENTRY(PointsStatics::doublesOn),
      RP_ENTRY(PointsStatics::pointsToWin),
      RP_ENTRY(PointsStatics::gamesToWin),
      RP_ENTRY(PointsStatics::gameStart),
      RP_ENTRY(PointsStatics::landedIn),
      RP_ENTRY(PointsStatics::landedIn2),
      RP_ENTRY(PointsStatics::landedOut),
      RP_ENTRY(PointsStatics::server),
      RP_ENTRY(PointsStatics::doublesReceiver),
      RP_ENTRY(PointsStatics::redHits),
      RP_ENTRY(PointsStatics::bluHits),
      RP_ENTRY(TrainingSStatics::landed),
      RP_ENTRY(TrainingSStatics::startTraining),
      RP_ENTRY(TrainingSStatics::shuttleNotHitYet),
      RP_ENTRY(TrainingSStatics::pointTaken),
      RP_ENTRY(TrainingSStatics::timerOn),
      RP_ENTRY(TrainingSStatics::trainingType),
      RP_ENTRY(ResetShuttleStatics::landed),
      RP_ENTRY(MusicOptionMenuStatics::menuMusic),
      RP_ENTRY(QualityOptionMenuStatics::qualityMenu),
      RP_ENTRY(BackgroundOptionMenuStatics::staticBackground),
      RP_ENTRY(SinglePlayerCameraStatics::twoPlayerCam),
      RP_ENTRY(SinglePlayerCameraStatics::altCamera),
      RP_ENTRY(SinglePlayerCameraStatics::isMobile),
  };
  return entries;
}

RegisterSnapshot TakeRegisterSnapshot() {
  RegisterSnapshot snapshot;
  for (const RegisterEntry& entry : RegisterEntries()) snapshot[entry.name] = entry.read();
  return snapshot;
}

void ScrambleRegister() {
  for (const RegisterEntry& entry : RegisterEntries()) entry.scramble();
}

RegisterSnapshot ChangedValues(const RegisterSnapshot& before, const RegisterSnapshot& after) {
  RegisterSnapshot changed;
  for (const auto& [name, value] : after)
    if (before.at(name) != value) changed[name] = value;
  return changed;
}

}  // namespace rp::testing
