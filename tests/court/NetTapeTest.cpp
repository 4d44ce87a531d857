/*
 * Drops a shuttle onto the net's tape in the real match scene and checks that it comes down beside
 * the net. A recorder component on the shuttle keeps the first tagged contact, and the engine runs
 * until there is one or the limit of 180 is used up. Each case gets its own engine and a reset
 * register.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/MatchScene.h"
#include "scoring/Points.h"
#include "setup/Register.h"

using namespace rp;

namespace {
struct FirstLanding : Component {
  std::string tag;
  glm::vec3 at{0.0f};
  void OnCollisionEnter(Collision& c) override {
    // The first tagged contact is final. Untagged ones are passed over, since the test reads an
    // empty tag as still being on the tape.
    if (!tag.empty() || c.tag() == "Untagged") return;
    tag = c.tag();
    at = transform().position();
  }
};
}  // namespace

// A shuttle dropped onto the tape must not stay there: a rally could never end.
TEST(NetTape, AShuttleNeverRestsOnTheTape) {
  struct Case {
    float x, vx;
    float landsOnSide;  // sign of the landing x; 0: either
  };
  // It rolls off to the side of the tape its centre lies on.
  const Case cases[] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.3f, 1.0f}, {0.0f, -0.3f, -1.0f}, {0.015f, 0.0f, 1.0f},
                        {-0.015f, 0.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ResetRegisterForTests();
    Engine engine;
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    FirstLanding* landing = nullptr;
    Object* shuttle = nullptr;
    engine.scenes().Register(kMatchSceneIndex, "match", [&](Scene& s) {
      BuildMatchScene(s);
      shuttle = s.FindAny("Shuttle");
      landing = &shuttle->AddComponent<FirstLanding>();
    });
    engine.LoadSceneNow(kMatchSceneIndex);
    engine.RunFrame();
    shuttle->SetActive(true);
    shuttle->transform.SetPosition({c.x, 2.3f, 1.0f});
    shuttle->GetComponent<Rigidbody>()->SetVelocity({c.vx, 0.0f, 0.0f});
    ASSERT_TRUE(engine.RunUntil([&] { return !landing->tag.empty(); }, 180)) << "still on the tape";
    if (c.landsOnSide != 0.0f) {
      // Multiplying by the expected sign folds both sides into one check: landing at -0.4 with
      // sign -1 gives 0.4.
      EXPECT_GT(landing->at.x * c.landsOnSide, 0.0f) << landing->tag;
    }
    EXPECT_GT(std::fabs(landing->at.x), 0.05f) << "came down beside the net, not on it";
  }
}
