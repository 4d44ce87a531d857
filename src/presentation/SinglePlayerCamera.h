#pragma once
// Sets up the match cameras once, when the match scene starts, from the view chosen in the
// options, whether two people share the screen and whether the device is a phone (see
// CameraLayout.h for the decision). On a phone with two people it also turns the score labels
// and the in-match menu toward the two edges of the device and shows the two-person sticks.
// Nothing moves the cameras afterwards.
//
// Sits on the main camera. Every reference is optional: a scene without labels or sticks
// (headless tests, the desktop) simply has nothing of them to move.
#include "platform/core/Component.h"
#include "presentation/CameraLayout.h"

namespace rp {

class Camera;
class Object;
class RectTransform;
class Text;
class Transform;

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

  void OnStart() override;

  // The layout for the match configuration as it stands now.
  static CameraLayout CurrentLayout();
  // What OnStart does, with a given layout.
  void Apply(const CameraLayout& layout);

 private:
  Camera* mainCam = nullptr;
  Transform* mainCamTrans = nullptr;
};

}  // namespace rp
