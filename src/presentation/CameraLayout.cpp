#include "presentation/CameraLayout.h"

namespace rp {
namespace {

// Baseline view: behind Red's half looking along +x, and behind Blue's looking along -x, both
// tilted 15 degrees down. Side view: both cameras across the court from the z < 0 side, 25 down.
constexpr CameraPlacement kBaselineMain{{-15.0f, 5.0f, 0.0f}, {15.0f, 90.0f, 0.0f}, 60.0f};
constexpr CameraPlacement kBaselineSecond{{15.0f, 5.0f, 0.0f}, {15.0f, 270.0f, 0.0f}, 60.0f};
constexpr CameraPlacement kSide{{0.0f, 7.0f, -9.0f}, {25.0f, 0.0f, 0.0f}, 90.0f};

constexpr float kGamesHeight = 52.0f;  // the HUD's games-won labels (reference units)

PhoneUiLayout TwoPersonPhoneUi() {
  PhoneUiLayout ui;
  // Scores at the top centre, games won at the bottom centre turned toward the far person.
  ui.p1Score = {{-70.0f, -55.0f}, {0.5f, 1.0f}, 0.0f};
  ui.p2Score = {{70.0f, -55.0f}, {0.5f, 1.0f}, 0.0f};
  // A label turned about its bottom-edge pivot hangs below it: raised by its height (52) it stays
  // on the screen.
  ui.p1Games = {{-70.0f, 50.0f + kGamesHeight}, {0.5f, 0.0f}, 180.0f};
  ui.p2Games = {{70.0f, 50.0f + kGamesHeight}, {0.5f, 0.0f}, 180.0f};
  ui.p1GamesTextUpperLeft = true;
  // Under the scores (which reach 107 below the top): the bars, then the message line, narrow
  // enough to leave each half's serve prompt beside it.
  ui.energyBarCentres = {glm::vec2{-78.0f, -120.0f}, {78.0f, -120.0f}, {-78.0f, -136.0f}, {78.0f, -136.0f}};
  ui.energyBarSize = {140.0f, 12.0f};
  ui.infoAnchoredPosition = {0.0f, -190.0f};
  ui.infoSize = {380.0f, 64.0f};
  ui.gameMenu = {{0.0f, 0.0f}, {0.5f, 0.5f}, -90.0f};
  return ui;
}

}  // namespace

CameraPlacement MainCameraPlacement(bool altCamera) { return altCamera ? kSide : kBaselineMain; }
CameraPlacement SecondCameraPlacement(bool altCamera) { return altCamera ? kSide : kBaselineSecond; }

// Off a phone the two cameras of the side view stand in one place, and those of two people
// together on Red's half (doubles, baseline view) too: a split would show one picture twice.
bool SharesOneDesktopCamera(const CameraLayoutInputs& in) { return !in.isMobile && (in.altCamera || in.doublesOn); }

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
  // Off a phone the two-person layout is the scene's: viewports, UI and no joysticks. Where the
  // two cameras stand in the same place a split would show one picture twice (with both
  // baselines cut off in the side view): two people there share one camera on the whole screen.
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
