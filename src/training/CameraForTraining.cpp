/*
 * Reads altCamera at start to pick one of two fixed placements, so changing the option later does
 * not move the camera from here.
 */
#include "training/CameraForTraining.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "setup/Register.h"

namespace rp {

CameraForTraining::Placement CameraForTraining::CurrentPlacement() {
  return SinglePlayerCameraStatics::altCamera ? kSideView : kBackView;
}

void CameraForTraining::OnStart() {
  if (!mainCamTrans) mainCamTrans = &transform();
  const Placement placement = CurrentPlacement();
  mainCamTrans->SetPosition(placement.position);
  mainCamTrans->SetEulerAngles(placement.eulerDegrees);
  // The stick is optional: without one assigned, isMobile has no effect.
  if (SinglePlayerCameraStatics::isMobile && p1SPJoystick) p1SPJoystick->SetActive(true);
}

}  // namespace rp
