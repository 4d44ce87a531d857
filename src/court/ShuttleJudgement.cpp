/*
 * Translates a collider's tag into writes on the static fields of other classes and on the
 * shuttle's glow flags. Both event functions look the tag up first and return before changing
 * anything when it is unknown.
 */
#include "court/ShuttleJudgement.h"

#include "court/CourtTags.h"
#include "court/StrokeStates.h"
#include "setup/Register.h"

namespace rp {
namespace {

bool& GlowFlagOfSlot(ShuttleGlowFlags& glow, int slot) {
  switch (slot) {
    case 1:
      return glow.redBGlow;
    case 2:
      return glow.blueBGlow;
    case 3:
      return glow.yellowBGlow;
    default:
      return glow.greenBGlow;
  }
}

// Only ever raises a flag; lowering it is left to whoever consumes the landing.
void SetRallyFlag(LandingFlag flag) {
  switch (flag) {
    case LandingFlag::LandedIn:
      PointsStatics::landedIn = true;
      break;
    case LandingFlag::LandedIn2:
      PointsStatics::landedIn2 = true;
      break;
    case LandingFlag::LandedOut:
      PointsStatics::landedOut = true;
      break;
  }
}

}  // namespace

void DisableEverything(ShuttleGlowFlags& glow) {
  ClearAllStrokeStates();
  glow = ShuttleGlowFlags{};
}

bool EnterTriggerVolume(std::string_view tag, ShuttleGlowFlags& glow) {
  const RacquetZone* zone = FindRacquetZone(tag);
  if (!zone) return false;
  // Must come before the two writes below, or it would erase the stroke just set.
  DisableEverything(glow);
  SetSlotStroke(zone->slot, zone->strokeState, 1);
  GlowFlagOfSlot(glow, zone->slot) = true;
  return true;
}

bool TouchSolidCollider(std::string_view tag, ShuttleGlowFlags& glow) {
  const LandingZone* landing = FindLandingZone(tag);
  if (!landing) return false;
  // With gameStart false, touching "Out" leaves landedOut alone but still reports the landing
  // below, with training code 2.
  if (PointsStatics::gameStart) SetRallyFlag(landing->flag);
  DisableEverything(glow);
  ResetShuttleStatics::landed = true;
  TrainingSStatics::landed = landing->trainingLanded;
  return true;
}

// Leaves the flags as they are: a red marker hidden at x = 0.5 shows again at x = -0.5 if its flag
// is still set.
GlowVisibility VisibleGlows(const ShuttleGlowFlags& glow, float shuttleX) {
  const bool overRed = shuttleX < 0.0f;
  const bool overBlue = shuttleX > 0.0f;
  return GlowVisibility{
      .red = glow.redBGlow && overRed,
      .blue = glow.blueBGlow && overBlue,
      .yellow = glow.yellowBGlow && overRed,
      .green = glow.greenBGlow && overBlue,
  };
}

}  // namespace rp
