#pragma once
// The customise screen: spends stat points on the four boosts, resets them, and shows the
// progression in seven labels. The labels are plain texts for now; the scene wires them to
// its text widgets.
#include <string>

#include "platform/core/Component.h"

namespace rp {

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
  // Shown texts of the labels.
  std::string levelText;
  std::string pointsText;
  std::string spdText;
  std::string accText;
  std::string pwrText;
  std::string expText;
  std::string nrgText;

  static CustomizeLabels LabelTexts();

  // Fills all seven labels.
  void OnStart() override;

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
