/*
 * Builds one list of named pointers to the register's values and uses it to put them back to their
 * start values. Court-player blocks are walked by templates that test which fields a class has;
 * the remaining values are named one by one. During static initialization the list is built and
 * each value copied, and the reset later writes those copies through the same pointers. A field
 * that is not added here is therefore neither listed nor reset.
 */
#include "setup/RegisterValues.h"

#include <string_view>

#include "setup/SlotClasses.h"

namespace rp {
namespace {

using RegisterValueCopy = std::variant<bool, int, float, std::string, std::optional<std::string>, DrillLanding>;

// The owner prefix keeps equal field names apart: TrainingSStatics::landed and
// ResetShuttleStatics::landed are separate entries.
void Add(std::vector<RegisterValue>& out, std::string_view owner, std::string_view field, RegisterValuePointer value) {
  out.push_back({std::string(owner) + "::" + std::string(field), value});
}

// A court-player class's values: the shared blocks it has, then the values only it keeps.
template <class Owner>
void AddCourtPlayer(std::vector<RegisterValue>& out) {
  const std::string_view owner = Owner::kRegisterName;
  Add(out, owner, "strokeState", &Owner::strokeState);
  Add(out, owner, "strokePossible", &Owner::strokePossible);
  // One field stands for its whole block: a class with energyCurr must have energyMax too. For a
  // class without it, such as CoachStatics, the branch is discarded at compile time, so the
  // missing names are no error.
  if constexpr (requires { Owner::energyCurr; }) {
    Add(out, owner, "energyMax", &Owner::energyMax);
    Add(out, owner, "energyCurr", &Owner::energyCurr);
  }
  // DubP3MoveStatics and DubP4MoveStatics have no aim block and add nothing here; their side's aim
  // point is listed under slots 1 and 2.
  if constexpr (requires { Owner::xTargetHitTo; }) {
    Add(out, owner, "xTargetHitTo", &Owner::xTargetHitTo);
    Add(out, owner, "zTargetHitTo", &Owner::zTargetHitTo);
  }
  if constexpr (requires { Owner::playerType; }) {
    Add(out, owner, "playerType", &Owner::playerType);
    Add(out, owner, "racquetType", &Owner::racquetType);
  }
  if constexpr (requires { Owner::swingSpeedBoost; }) Add(out, owner, "swingSpeedBoost", &Owner::swingSpeedBoost);
  if constexpr (requires { Owner::smashRacquetBonus; })
    Add(out, owner, "smashRacquetBonus", &Owner::smashRacquetBonus);
  if constexpr (requires { Owner::amIABot; }) Add(out, owner, "amIABot", &Owner::amIABot);
  if constexpr (requires { Owner::difficultyLevel; }) Add(out, owner, "difficultyLevel", &Owner::difficultyLevel);
  if constexpr (requires { Owner::lastHitter; }) Add(out, owner, "lastHitter", &Owner::lastHitter);
  if constexpr (requires { Owner::allowMovement; }) Add(out, owner, "allowMovement", &Owner::allowMovement);
  if constexpr (requires { Owner::delayStarted; }) Add(out, owner, "delayStarted", &Owner::delayStarted);
}

// A ProgressionStatics block.
template <class Owner>
void AddProgression(std::vector<RegisterValue>& out) {
  const std::string_view owner = Owner::kRegisterName;
  Add(out, owner, "playerLevel", &Owner::playerLevel);
  Add(out, owner, "playerEXP", &Owner::playerEXP);
  Add(out, owner, "playerPoints", &Owner::playerPoints);
  Add(out, owner, "speedBoost", &Owner::speedBoost);
  Add(out, owner, "accuracyBoost", &Owner::accuracyBoost);
  Add(out, owner, "smashPowerBoost", &Owner::smashPowerBoost);
  Add(out, owner, "energyBoost", &Owner::energyBoost);
}

// Takes the name from the source text, so RP_VALUE(PointsStatics, server) adds
// "PointsStatics::server". It expects a vector called `out` in scope.
#define RP_VALUE(owner, field) Add(out, #owner, #field, &owner::field)

std::vector<RegisterValue> Build() {
  std::vector<RegisterValue> out;
  // Runs once per class in the list, which must each have kRegisterName and the two stroke fields,
  // as those are read without a test.
  ForEachClass<AllCourtPlayerClasses>([&]<class Owner>() { AddCourtPlayer<Owner>(out); });
  // Progression and the training player's and coach's own values.
  AddProgression<PlayerMovementStatics>(out);
  AddProgression<NetworkPlayerStatics>(out);
  RP_VALUE(NetworkControllerStatics, networkMode);
  RP_VALUE(PlayerMovementTrainStatics, points);
  RP_VALUE(CoachStatics, enabledClears);
  RP_VALUE(CoachStatics, enabledSmashes);
  RP_VALUE(CoachStatics, enabledDrops);
  // Listed singly because this block has an energyBoost of its own without the rest of the
  // progression fields.
  RP_VALUE(DubP1MoveStatics, energyBoost);
  RP_VALUE(DubP2MoveStatics, botLastShotType);
  RP_VALUE(DubP3MoveStatics, redBotLastShotType);

  RP_VALUE(PointsStatics, doublesOn);
  RP_VALUE(PointsStatics, pointsToWin);
  RP_VALUE(PointsStatics, gamesToWin);
  RP_VALUE(PointsStatics, gameStart);
  RP_VALUE(PointsStatics, landedIn);
  RP_VALUE(PointsStatics, landedIn2);
  RP_VALUE(PointsStatics, landedOut);
  RP_VALUE(PointsStatics, server);
  RP_VALUE(PointsStatics, doublesReceiver);
  RP_VALUE(PointsStatics, redHits);
  RP_VALUE(PointsStatics, bluHits);
  RP_VALUE(TrainingSStatics, landed);
  RP_VALUE(TrainingSStatics, startTraining);
  RP_VALUE(TrainingSStatics, shuttleNotHitYet);
  RP_VALUE(TrainingSStatics, pointTaken);
  RP_VALUE(TrainingSStatics, timerOn);
  RP_VALUE(TrainingSStatics, trainingType);
  RP_VALUE(ResetShuttleStatics, landed);
  RP_VALUE(MusicOptionMenuStatics, menuMusic);
  RP_VALUE(MusicOptionMenuStatics, musicVolume);
  RP_VALUE(MusicOptionMenuStatics, effectsVolume);
  RP_VALUE(QualityOptionMenuStatics, qualityMenu);
  RP_VALUE(BackgroundOptionMenuStatics, staticBackground);
  RP_VALUE(SinglePlayerCameraStatics, twoPlayerCam);
  RP_VALUE(SinglePlayerCameraStatics, altCamera);
  RP_VALUE(SinglePlayerCameraStatics, isMobile);
  return out;
}

#undef RP_VALUE

// Pairs the live value's address with a copy of the same type; the reset depends on the two types
// matching.
struct StartValue {
  RegisterValuePointer value;
  RegisterValueCopy initial;
};

// The copies are taken on the first call only, so that call has to come before anything writes to
// the register. Later calls return the same copies whatever the live values have become.
const std::vector<StartValue>& StartValues() {
  static const std::vector<StartValue> values = [] {
    std::vector<StartValue> out;
    for (const RegisterValue& v : RegisterValues())
      out.push_back({v.value, std::visit([](auto* p) { return RegisterValueCopy(*p); }, v.value)});
    return out;
  }();
  return values;
}

// Reads the initial values while the program starts, before any scene or test writes one.
[[maybe_unused]] const bool kStartValuesRead = (StartValues(), true);

}  // namespace

// The list is built on first use, which lets StartValues() call this during static initialization.
// Its pointers lead to static storage, so reading through them gives the current value.
const std::vector<RegisterValue>& RegisterValues() {
  static const std::vector<RegisterValue> values = Build();
  return values;
}

void ResetRegisterForTests() {
  for (const StartValue& v : StartValues()) {
    // The pointer's type selects the alternative to read from the copy; a mismatch would throw
    // std::bad_variant_access. With musicVolume at 30, the int copy 100 is written back.
    std::visit([&](auto* p) { *p = std::get<std::remove_reference_t<decltype(*p)>>(v.initial); }, v.value);
  }
}

}  // namespace rp
