#pragma once
// Sets up the match cameras once, when the match scene starts, from the view chosen in the
// options, whether two people share the screen and whether the device is a phone (see
// CameraLayout.h for the decision). On a phone with two people it also turns the score labels
// and the in-match menu toward the two edges of the device and shows the two-person sticks.
// Nothing moves the cameras afterwards.
//
// Sits on the main camera. References left empty by the scene's builders are looked up by the
// names in SinglePlayerCameraNames when it starts (the labels and sticks may be built after
// the cameras). Every reference is optional: a scene without labels or sticks simply has
// nothing of them to move.
#include <array>

#include "platform/core/Component.h"
#include "presentation/CameraLayout.h"

namespace rp {

class Camera;
class Object;
class RectTransform;
class Text;
class Transform;

struct SinglePlayerCameraNames {
  static constexpr const char* kP1SPJoystick = "P1SPJoystick";
  static constexpr const char* kP1MPJoystick = "P1MPJoystick";
  static constexpr const char* kP2MPJoystick = "P2MPJoystick";
  static constexpr const char* kP1Score = "P1Score";
  static constexpr const char* kP2Score = "P2Score";
  static constexpr const char* kP1Games = "P1Games";
  static constexpr const char* kP2Games = "P2Games";
  static constexpr const char* kInfo = "Info";
  static constexpr const char* kGameMenu = "GameMenu";
  static constexpr const char* kRedEnergy = "RedEnergyBar";
  static constexpr const char* kBlueEnergy = "BlueEnergyBar";
  static constexpr const char* kRedPartnerEnergy = "RedPartnerEnergyBar";    // doubles: slot 3
  static constexpr const char* kBluePartnerEnergy = "BluePartnerEnergyBar";  // doubles: slot 4
};

class SinglePlayerCamera : public Component {
 public:
  Object* secondCam = nullptr;
  Camera* secondCamCamera = nullptr;
  Transform* secondCamTrans = nullptr;
  Object* p1SPJoystick = nullptr;
  Object* p1MPJoystick = nullptr;
  Object* p2MPJoystick = nullptr;
  RectTransform* p1ScoreTrans = nullptr;
  RectTransform* p2ScoreTrans = nullptr;
  RectTransform* p1GamesTrans = nullptr;
  RectTransform* p2GamesTrans = nullptr;
  Text* p1GamesText = nullptr;
  RectTransform* info = nullptr;
  RectTransform* gameMenu = nullptr;
  std::array<RectTransform*, 4> energyBars{};  // Red, Blue, Red's partner, Blue's partner

  void OnStart() override;
  // Fills empty references from objects of the scene with the names above.
  void FindMissingReferences();

  // The layout for the match configuration as it stands now.
  static CameraLayout CurrentLayout();
  // What OnStart does, with a given layout.
  void Apply(const CameraLayout& layout);

 private:
  Camera* mainCam = nullptr;
  Transform* mainCamTrans = nullptr;
};

}  // namespace rp
