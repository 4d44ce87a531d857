// The orbiting camera keeps facing its target and circles it at one unit per second.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "presentation/CameraRotation.h"

using namespace rp;

TEST(CameraRotation, CirclesTheTargetFacingIt) {
  Engine engine;
  Transform* cam = nullptr;
  Transform* target = nullptr;
  engine.scenes().Register(0, "orbit", [&](Scene& s) {
    Object& t = s.CreateObject("Target");
    t.transform.SetPosition({2, 1, 3});
    Object& c = s.CreateObject("Cam");
    c.transform.SetPosition({2, 1, -7});  // 10 units from the target
    c.AddComponent<CameraRotation>().target = &t.transform;
    cam = &c.transform;
    target = &t.transform;
  });
  engine.LoadSceneNow(0);
  const float radius = glm::length(cam->position() - target->position());
  float travelled = 0.0f;
  glm::vec3 last = cam->position();
  for (int i = 0; i < 600; ++i) {
    engine.RunFrame();
    travelled += glm::length(cam->position() - last);
    last = cam->position();
    const glm::vec3 toTarget = glm::normalize(target->position() - cam->position());
    // Each frame it looks at the target before stepping; one frame's step later the
    // target is still almost dead ahead.
    ASSERT_GT(glm::dot(cam->forward(), toTarget), 0.999f) << "frame " << i;
  }
  EXPECT_NEAR(travelled, 10.0f, 0.05f);  // one unit a second for ten seconds
  // Sideways steps drift outward only slightly (second order in the step).
  EXPECT_NEAR(glm::length(cam->position() - target->position()), radius, 0.1f);
  EXPECT_GT(glm::length(cam->position() - glm::vec3(2, 1, -7)), 5.0f);  // it really went round
}
