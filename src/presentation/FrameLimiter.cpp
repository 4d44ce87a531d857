/*
 * Sets the application-wide frame rate target once, when the component wakes.
 */
#include "presentation/FrameLimiter.h"

#include "platform/core/Application.h"

namespace rp {

void FrameLimiter::OnWake() { Application::targetFrameRate = kTargetFrameRate; }

}  // namespace rp
