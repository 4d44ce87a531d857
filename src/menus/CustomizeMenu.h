#pragma once
// The customise screen: spends stat points on the four boosts, resets them, shows the
// progression in seven labels and takes the racquet choice. The scene sets the labels; a
// missing one is skipped.
#include <string>

#include "platform/core/Component.h"

namespace rp {

class Text;

// The seven label texts, computed from the progression values.
struct CustomizeLabels {
  std::string levelText;   // "Level: 6"
  std::string expText;     // "XP: 12%"
  std::string pointsText;  // "Points: 25"
  std::string spdText;     // "Speed: +10%"
  std::string accText;     // "Accuracy: +90%" (twice the points spent)
  std::string pwrText;     // "Power: +5%"
  std::string nrgText;     // "Energy Regen: +0%"
  bool operator==(const CustomizeLabels&) const = default;
};

class CustomizeMenu : public Component {
 public:
  Text* levelText = nullptr;
  Text* pointsText = nullptr;
  Text* spdText = nullptr;
  Text* accText = nullptr;
  Text* pwrText = nullptr;
  Text* expText = nullptr;
  Text* nrgText = nullptr;

  // What the seven labels say for the progression as it stands now.
  static CustomizeLabels LabelTexts();
  // The racquet list of the screen: the index is stored as chosen (PlayerMovement's racquet).
  static void DropdownIndexRacquetType(int index);

  // Fills all seven labels.
  void OnStart() override { Refresh(); }
  // Fills all seven labels from the career as it stands (after a reset of the whole career).
  void Refresh();

  // Each spends one point on its boost when there is a point and the boost is below its cap
  // (accuracy 45, the others 50), and refreshes the labels either way.
  void IncreaseSpeed();
  void IncreaseAccuracy();
  void IncreaseSmashPower();
  void IncreaseEnergy();
  // All boosts back to 0 and every point earned back to spend; no point is lost or gained.
  void ResetStatPoints();
  // Refills the points label and the four boost labels (level and experience stay).
  void PointsUpdate();
};

}  // namespace rp
