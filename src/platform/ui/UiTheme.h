#pragma once
// The game's menu look: translucent dark panels, rounded buttons, a warm accent for the
// focused element. Sizes are reference units (pixels at 1280x720).
#include <glm/glm.hpp>

namespace rp::theme {

inline glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

inline const glm::vec4 kPanel = Rgb(10, 16, 30, 0.78f);
inline const glm::vec4 kPanelBorder = Rgb(255, 255, 255, 0.10f);
inline const glm::vec4 kText = Rgb(245, 247, 252);
inline const glm::vec4 kTextDim = Rgb(160, 170, 190);
inline const glm::vec4 kTextDisabled = Rgb(120, 126, 140);
inline const glm::vec4 kPlaceholder = Rgb(140, 150, 170, 0.9f);

inline const glm::vec4 kButtonNormal = Rgb(30, 52, 92, 0.92f);
inline const glm::vec4 kButtonHover = Rgb(48, 82, 140, 0.96f);
inline const glm::vec4 kButtonPressed = Rgb(18, 32, 58, 1.0f);
inline const glm::vec4 kButtonSelected = Rgb(56, 96, 160, 0.98f);
inline const glm::vec4 kButtonDisabled = Rgb(44, 48, 58, 0.65f);
inline const glm::vec4 kAccent = Rgb(255, 190, 50);
inline const glm::vec4 kFieldBackground = Rgb(6, 10, 20, 0.85f);
inline const glm::vec4 kListBackground = Rgb(14, 22, 40, 1.0f);  // opaque: nothing below may show through the open list
inline const glm::vec4 kListHighlight = Rgb(56, 96, 160, 1.0f);

inline constexpr float kRounding = 14.0f;
inline constexpr float kFocusBorder = 4.0f;
inline constexpr float kPadding = 20.0f;
inline constexpr float kFontSize = 32.0f;
inline constexpr float kTitleFontSize = 48.0f;

}  // namespace rp::theme
