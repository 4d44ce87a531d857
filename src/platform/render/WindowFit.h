#pragma once
// The largest window of a given shape that fits a display, for the phone layout's window: a
// landscape phone is 19.5 units wide for 9 high whatever the desktop's shape.
#include <glm/glm.hpp>

namespace rp {

// Width over height of a landscape phone screen.
inline constexpr float kPhoneAspect = 19.5f / 9.0f;

// A window of `aspect` (width / height) that takes at most `fill` of the display's usable
// width and height (pixels). A display that reports nothing usable (0 or less) is taken as
// 1280x720; the result is never smaller than 320 pixels on its short side.
glm::ivec2 FitWindowToDisplay(glm::ivec2 usable, float aspect, float fill = 0.9f);

}  // namespace rp
