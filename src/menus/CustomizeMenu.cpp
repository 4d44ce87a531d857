/*
 * Works directly on the shared career values, with no copy of its own, so a change here is visible
 * at once to whatever else reads them. A button press goes through Spend or a reset and then
 * PointsUpdate, which rebuilds the texts from those values. Nothing here writes a save.
 */
#include "menus/CustomizeMenu.h"

#include <utility>

#include "platform/ui/Text.h"
#include "progression/Progression.h"
#include "setup/Register.h"

namespace rp {
namespace {

using PM = PlayerMovementStatics;

// Point and boost move together or not at all. With 3 points, a boost of 44 and a cap of 45, one
// press leaves 2 and 45; the next changes nothing.
void Spend(int& boost, int cap) {
  if (PM::playerPoints > 0 && boost < cap) {
    PM::playerPoints -= 1;
    boost += 1;
  }
}

void Show(Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

CustomizeLabels CustomizeMenu::LabelTexts() {
  CustomizeLabels labels;
  labels.levelText = "Level: " + std::to_string(PM::playerLevel);
  labels.expText = "XP: " + std::to_string(ExperiencePercent(PM::playerEXP, PM::playerLevel)) + "%";
  labels.pointsText = "Points: " + std::to_string(PM::playerPoints);
  labels.spdText = "Speed: +" + std::to_string(PM::speedBoost) + "%";
  // Each accuracy point shows as 2%, so 45 points read +90%. The long long factor keeps the
  // doubling from overflowing an int.
  labels.accText = "Accuracy: +" + std::to_string(2LL * PM::accuracyBoost) + "%";
  labels.pwrText = "Power: +" + std::to_string(PM::smashPowerBoost) + "%";
  labels.nrgText = "Energy Regen: +" + std::to_string(PM::energyBoost) + "%";
  return labels;
}

void CustomizeMenu::DropdownIndexRacquetType(int index) { PM::racquetType = index; }

void CustomizeMenu::Refresh() {
  CustomizeLabels labels = LabelTexts();
  Show(levelText, std::move(labels.levelText));
  Show(expText, std::move(labels.expText));
  PointsUpdate();
}

void CustomizeMenu::PointsUpdate() {
  CustomizeLabels labels = LabelTexts();
  Show(pointsText, std::move(labels.pointsText));
  Show(spdText, std::move(labels.spdText));
  Show(accText, std::move(labels.accText));
  Show(pwrText, std::move(labels.pwrText));
  Show(nrgText, std::move(labels.nrgText));
}

void CustomizeMenu::IncreaseSpeed() {
  Spend(PM::speedBoost, kSpeedBoostCap);
  PointsUpdate();
}

void CustomizeMenu::IncreaseAccuracy() {
  Spend(PM::accuracyBoost, kAccuracyBoostCap);
  PointsUpdate();
}

void CustomizeMenu::IncreaseSmashPower() {
  Spend(PM::smashPowerBoost, kSmashPowerBoostCap);
  PointsUpdate();
}

void CustomizeMenu::IncreaseEnergy() {
  Spend(PM::energyBoost, kEnergyBoostCap);
  PointsUpdate();
}

void CustomizeMenu::ResetStatPoints() {
  PM::speedBoost = 0;
  PM::accuracyBoost = 0;
  PM::smashPowerBoost = 0;
  PM::energyBoost = 0;
  // Level 1 has earned nothing, so the total is kPointsPerLevel times the level minus one: level 6
  // gives five levels' worth.
  PM::playerPoints = kPointsPerLevel * PM::playerLevel - kPointsPerLevel;
  PointsUpdate();
}

}  // namespace rp
