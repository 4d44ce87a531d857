#pragma once
// Where the match cameras stand and how the screen is shared, decided once from the match
// configuration. A plain value with no engine objects, so every device and mode can be
// checked without a window; SinglePlayerCamera applies it to the scene.
#include <array>
#include <optional>

#include <glm/glm.hpp>

namespace rp {

struct CameraPlacement {
  glm::vec3 position{0.0f};
  glm::vec3 eulerDegrees{0.0f};  // x tilts down toward the floor, y turns (90 faces +x)
  float fieldOfView = 60.0f;     // vertical, degrees
};

// A part of the screen in fractions: x, y from the bottom-left corner.
struct ScreenRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// One UI rectangle's new place: anchor minimum, anchor maximum and pivot all at `anchor`.
struct LabelPlacement {
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 anchor{0.5f};
  float rollDegrees = 0.0f;  // added turn about the label's z axis, counter-clockwise on screen
};

// The score labels and the in-match menu arranged for two people at opposite edges of a phone.
struct PhoneUiLayout {
  LabelPlacement p1Score, p2Score;
  LabelPlacement p1Games, p2Games;
  bool p1GamesTextUpperLeft = true;
  glm::vec2 infoAnchoredPosition{0.0f};
  LabelPlacement gameMenu;
  // Kept clear of the scores: the message line narrowed to the middle, and the energy bars
  // (Red, Blue, Red's partner, Blue's partner; centres from the top centre) under the scores.
  glm::vec2 infoSize{0.0f};
  std::array<glm::vec2, 4> energyBarCentres{};
  glm::vec2 energyBarSize{0.0f};
};

struct CameraLayout {
  CameraPlacement main;
  CameraPlacement second;
  // Turn of each camera about its own viewing axis, degrees (phone, two people).
  float mainRollDegrees = 0.0f;
  float secondRollDegrees = 0.0f;
  // nullopt: keep what the scene gave the camera.
  std::optional<ScreenRect> mainViewport;
  std::optional<ScreenRect> secondViewport;
  std::optional<bool> secondActive;
  bool p1SPJoystick = false;
  bool p1MPJoystick = false;
  bool p2MPJoystick = false;
  // nullopt: the labels stay where the scene put them.
  std::optional<PhoneUiLayout> phoneUi;
};

struct CameraLayoutInputs {
  bool altCamera = false;     // true: side view; false: from behind the baseline
  bool twoPlayerCam = false;  // two people share the screen
  bool isMobile = false;
  bool doublesOn = false;
};

// The placement table: main and second camera for the side view or the baseline view.
CameraPlacement MainCameraPlacement(bool altCamera);
CameraPlacement SecondCameraPlacement(bool altCamera);

CameraLayout DecideCameraLayout(const CameraLayoutInputs& inputs);

// Two people on a desktop screen in the side view share the main camera, full screen; the
// baseline view splits the screen between the two cameras.
bool SharesOneDesktopCamera(const CameraLayoutInputs& inputs);

// The halves the match scene gives its two cameras when two people share the screen.
inline constexpr ScreenRect kLeftHalf{0.0f, 0.0f, 0.5f, 1.0f};
inline constexpr ScreenRect kRightHalf{0.5f, 0.0f, 0.5f, 1.0f};
inline constexpr ScreenRect kFullScreen{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace rp
