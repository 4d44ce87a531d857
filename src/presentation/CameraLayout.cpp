#include "presentation/CameraLayout.h"

namespace rp {
namespace {

// Baseline view: behind Red's half looking along +x, and behind Blue's looking along -x, both
// tilted 15 degrees down. Side view: both cameras across the court from the z < 0 side, 25 down.
constexpr CameraPlacement kBaselineMain{{-15.0f, 5.0f, 0.0f}, {15.0f, 90.0f, 0.0f}, 60.0f};
constexpr CameraPlacement kBaselineSecond{{15.0f, 5.0f, 0.0f}, {15.0f, 270.0f, 0.0f}, 60.0f};
constexpr CameraPlacement kSide{{0.0f, 7.0f, -9.0f}, {25.0f, 0.0f, 0.0f}, 90.0f};

PhoneUiLayout TwoPersonPhoneUi() {
  PhoneUiLayout ui;
  // Scores at the top centre, games won at the bottom centre turned toward the far person.
  ui.p1Score = {{-70.0f, -55.0f}, {0.5f, 1.0f}, 0.0f};
  ui.p2Score = {{70.0f, -55.0f}, {0.5f, 1.0f}, 0.0f};
  ui.p1Games = {{-70.0f, 50.0f}, {0.5f, 0.0f}, 180.0f};
  ui.p2Games = {{70.0f, 50.0f}, {0.5f, 0.0f}, 180.0f};
  ui.p1GamesTextUpperLeft = true;
  ui.infoAnchoredPosition = {0.0f, -80.0f};
  ui.gameMenu = {{0.0f, 0.0f}, {0.5f, 0.5f}, -90.0f};
  return ui;
}

}  // namespace

CameraPlacement MainCameraPlacement(bool altCamera) { return altCamera ? kSide : kBaselineMain; }
CameraPlacement SecondCameraPlacement(bool altCamera) { return altCamera ? kSide : kBaselineSecond; }

bool SharesOneDesktopCamera(const CameraLayoutInputs& in) { return in.altCamera && !in.isMobile; }

CameraLayout DecideCameraLayout(const CameraLayoutInputs& in) {
  CameraLayout layout;
  layout.main = MainCameraPlacement(in.altCamera);
  layout.second = SecondCameraPlacement(in.altCamera);

  if (!in.twoPlayerCam) {
    layout.mainViewport = kFullScreen;
    layout.secondActive = false;
  }
  // Two people together on the Red side both look from behind Red's baseline, on a phone and
  // on a shared desktop screen alike.
  if (in.twoPlayerCam && in.doublesOn && !in.altCamera) {
    layout.second.position = kBaselineMain.position;
    layout.second.eulerDegrees = kBaselineMain.eulerDegrees;
  }
  // Off a phone the two-person layout is the scene's: viewports, UI and no joysticks. The side
  // view's two cameras stand in the same place, so a split would show one picture twice with
  // both baselines cut off: two people there share one camera on the whole screen.
  if (!in.isMobile) {
    if (in.twoPlayerCam && SharesOneDesktopCamera(in)) {
      layout.mainViewport = kFullScreen;
      layout.secondActive = false;
    }
    return layout;
  }

  if (!in.twoPlayerCam) {
    layout.p1SPJoystick = true;
    return layout;
  }

  layout.mainViewport = kLeftHalf;
  // The scene gives the second camera this half too; set here so the phone layout never
  // depends on it.
  layout.secondViewport = kRightHalf;
  layout.secondActive = true;
  layout.phoneUi = TwoPersonPhoneUi();
  // Each half upright for the person at its edge of the device.
  layout.mainRollDegrees = 90.0f;
  layout.secondRollDegrees = -90.0f;
  layout.p1MPJoystick = true;
  layout.p2MPJoystick = true;
  return layout;
}

}  // namespace rp
