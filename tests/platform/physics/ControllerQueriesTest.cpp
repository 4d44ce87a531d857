// The controller's sweeps and overlap corrections skip work Bullet would do for nothing: far
// colliders, the broadphase walk, and the closest points of a start pose already asked about.
// What they report must be exactly what Bullet's own queries over every solid collider give,
// bit for bit, or a match would play out differently.
#include <cstring>
#include <string>
#include <vector>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PhysicsInternals.h"

using namespace rp;
using namespace rp::testing;

namespace {

// Bullet's sweep over every fixed solid collider but the mover, with no shortcuts.
struct EverySolid : btCollisionWorld::ClosestConvexResultCallback {
  EverySolid(const btCollisionObject* mover, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(mover) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* body = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* h = static_cast<const PhysicsHandle*>(body->getUserPointer());
    return body != self && h && !h->trigger && h->kind == BodyKind::Fixed;
  }
  const btCollisionObject* self;
};

// The same, through Bullet's contact test: the deepest penetration and its push.
struct DeepestOverlap : btCollisionWorld::ContactResultCallback {
  explicit DeepestOverlap(const btCollisionObject* mover) : self(mover) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* body = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* h = static_cast<const PhysicsHandle*>(body->getUserPointer());
    return body != self && h && !h->trigger && h->kind == BodyKind::Fixed;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    push = ToGlm(point.m_normalWorldOnB) * (a->getCollisionObject() == self ? depth : -depth);
    return 0;
  }
  const btCollisionObject* self;
  float deepest = 0.0f;
  glm::vec3 push{0.0f};
};

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Case {
  std::string name;
  glm::vec3 feet;     // where the capsule stands (its lowest point)
  float yawDegrees;   // the capsule's turn about y (a turned basis is not the identity)
  std::vector<glm::vec3> moves;  // swept one after another from the same pose
};

class ControllerQueries : public PhysicsTest {
 protected:
  void Build() {
    Load([&](Scene& s) {
      // Two floors meeting at x = 0 with their tops at y = 0, as the court's landing floors do.
      for (float side : {-1.0f, 1.0f}) {
        Object& floor = s.CreateObject(side < 0.0f ? "Near" : "Far", "In");
        floor.transform.SetPosition({side * 5.0f, -0.1f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({10.0f, 0.2f, 10.0f});
      }
      Object& turned = s.CreateObject("Turned", "Wall");
      turned.transform.SetPosition({-3.0f, 0.5f, 2.0f});
      turned.transform.SetEulerAngles({0.0f, 30.0f, 0.0f});
      turned.AddComponent<BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
      Object& post = s.CreateObject("Post", "Untagged");
      post.transform.SetPosition({-3.0f, 0.75f, -2.0f});
      post.AddComponent<CapsuleCollider>().SetSize(0.04f, 1.5f);
      Object& other = s.CreateObject("Other", "BotCollision");
      other.transform.SetPosition({-6.0f, 0.0003f, 0.0f});
      other.AddComponent<CharacterController>();
      TriggerBox(s, "Zone", {-2.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
      player = &s.CreateObject("Player", "PlayerCollision");
      player->AddComponent<CharacterController>();  // height 2, radius 0.5
    });
    engine.RunFrames(1);  // the broadphase boxes as a step leaves them
    impl = &world->impl();
    for (PhysicsHandle* h : impl->ordered)
      if (h->collider == player->GetComponent<CharacterController>()->bodyCollider()) self = h;
    ASSERT_NE(self, nullptr);
  }

  void Place(const glm::vec3& feet, float yawDegrees) {
    player->transform.SetPosition(feet);
    player->transform.SetEulerAngles({0.0f, yawDegrees, 0.0f});
    impl->SyncHandle(*self);
    impl->world.updateSingleAabb(self->body.get());
  }

  Object* player = nullptr;
  PhysicsWorld::Impl* impl = nullptr;
  PhysicsHandle* self = nullptr;
};

// Resting gaps around Bullet's 0.001 contact distance, a line between two floors, turned and
// round colliders, the other controller, a trigger, and moves down, along, up and into things.
const std::vector<Case> kCases = {
    {"resting inside the contact distance", {-4.0f, 0.0006f, 0.0f}, 0.0f,
     {{0.05f, -0.006f, 0.02f}, {0.05f, 0.0f, 0.02f}, {0.0f, -0.006f, 0.0f}}},
    {"resting just outside it", {-4.0f, 0.0012f, 0.0f}, 0.0f, {{0.08f, -0.006f, 0.0f}, {0.08f, 0.0f, 0.0f}}},
    {"hovering", {-4.0f, 0.004f, 1.0f}, 0.0f, {{0.0f, -0.01f, 0.0f}, {0.1f, 0.0f, -0.1f}, {0.0f, 0.3f, 0.0f}}},
    {"turned capsule on the floor", {-4.0f, 0.0008f, -1.0f}, 37.0f, {{0.06f, -0.006f, 0.03f}, {0.06f, 0.0f, 0.03f}}},
    {"astride the floors' line", {0.1f, 0.0007f, 0.0f}, 0.0f, {{-0.2f, -0.006f, 0.0f}, {-0.2f, 0.0f, 0.0f}}},
    {"beside the turned box", {-2.0f, 0.0009f, 2.0f}, 0.0f, {{-0.2f, -0.006f, 0.0f}, {-0.2f, 0.0f, 0.05f}}},
    {"beside the post", {-2.47f, 0.0009f, -2.0f}, 12.0f, {{-0.05f, -0.006f, 0.0f}, {-0.05f, 0.0f, 0.0f}}},
    {"next to the other controller", {-4.99f, 0.0009f, 0.0f}, 0.0f, {{-0.05f, -0.006f, 0.0f}, {-0.05f, 0.0f, 0.0f}}},
    {"falling from high up", {-4.0f, 1.5f, 0.5f}, 0.0f, {{0.0f, -2.0f, 0.0f}, {0.3f, -1.7f, 0.0f}}},
};

TEST_F(ControllerQueries, SweepsReportExactlyWhatBulletFindsOverEverySolid) {
  Build();
  for (const Case& c : kCases) {
    Place(c.feet, c.yawDegrees);
    for (const glm::vec3& move : c.moves) {
      const SweepHit hit = impl->Sweep(*self, move);

      const auto* shape = static_cast<const btConvexShape*>(self->shape.get());
      const btTransform from = self->body->getWorldTransform();
      btTransform to = from;
      to.setOrigin(from.getOrigin() + ToBt(move));
      EverySolid bullet(self->body.get(), from.getOrigin(), to.getOrigin());
      impl->world.convexSweepTest(shape, from, to, bullet);

      SCOPED_TRACE(c.name);
      ASSERT_EQ(hit.hit, bullet.hasHit());
      if (!hit.hit) continue;
      EXPECT_EQ(hit.fraction, bullet.m_closestHitFraction);
      glm::vec3 n = ToGlm(bullet.m_hitNormalWorld);
      n = n / glm::length(n);
      if (glm::dot(n, move) > 0.0f) n = -n;
      EXPECT_TRUE(SameBits(hit.normal, n));
      EXPECT_TRUE(SameBits(hit.point, ToGlm(bullet.m_hitPointWorld)));
    }
  }
}

TEST_F(ControllerQueries, OverlapCorrectionsPushExactlyAsBulletsContactTest) {
  Build();
  // Sunk into a floor, into the line between the floors, into the turned box, and clear.
  const std::vector<Case> poses = {{"sunk", {-4.0f, -0.03f, 0.0f}, 0.0f, {}},
                                   {"sunk on the line", {0.2f, -0.02f, 0.0f}, 0.0f, {}},
                                   {"inside the turned box", {-2.6f, 0.01f, 2.0f}, 20.0f, {}},
                                   {"clear", {-4.0f, 0.0009f, 0.0f}, 0.0f, {}}};
  for (const Case& c : poses) {
    Place(c.feet, c.yawDegrees);
    const btTransform start = self->body->getWorldTransform();
    // Bullet's contact test over every solid, pass after pass, as the correction runs.
    glm::vec3 expected{0.0f};
    int pushes = 0;
    for (int pass = 0; pass < 4; ++pass) {
      DeepestOverlap bullet(self->body.get());
      impl->world.contactTest(self->body.get(), bullet);
      if (bullet.deepest <= 0.0f) break;
      impl->Shift(*self, bullet.push);
      expected += bullet.push;
      ++pushes;
    }
    self->body->setWorldTransform(start);
    impl->world.updateSingleAabb(self->body.get());

    SCOPED_TRACE(c.name);
    EXPECT_EQ(pushes > 0, c.name != "clear");
    EXPECT_TRUE(SameBits(impl->Depenetrate(*self), expected));
  }
}

}  // namespace
