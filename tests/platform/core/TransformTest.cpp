/*
 * Checks a transform's rotations, parent links, change count and cached world matrices against
 * positions and directions worked out by hand. The tests place objects in a bare scene, set a pose
 * on one of them and read the result there or further down the parent chain, with no frame run in
 * between. At zero rotation forward is +Z and right is +X, angles are in degrees, and a yaw of 90
 * turns forward to +X; most expected values follow from that.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Engine.h"

using namespace rp;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Transforms : public ::testing::Test {
 protected:
  Scene scene{0, "t"};
};

}  // namespace

TEST_F(Transforms, EulerAnglesRoundTrip) {
  // Angles must come back in the form they were given: 350 and 300 have to return as such, not as
  // the equal turns -10 and -60.
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {10, 200, 45}, {350, 15, 300}, {45, 270, 0}};
  for (const auto& euler : cases) {
    Object& o = scene.CreateObject("o");
    o.transform.SetEulerAngles(euler);
    ExpectNear(o.transform.eulerAngles(), euler, 1e-2f);
  }
}

TEST_F(Transforms, YawTurnsForwardTowardRight) {
  Object& o = scene.CreateObject("o");
  o.transform.SetEulerAngles({0, 90, 0});
  ExpectNear(o.transform.forward(), {1, 0, 0});
  ExpectNear(o.transform.right(), {0, 0, -1});
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
  Object& o = scene.CreateObject("o");
  o.transform.SetPosition({0, 5, -10});
  o.transform.LookAt({0, 0, 0});
  ExpectNear(o.transform.forward(), glm::normalize(glm::vec3(0, -5, 10)));
  // The forward check alone would accept any roll about the line of sight; this one rules out an
  // upside-down pose.
  EXPECT_GT(o.transform.up().y, 0.0f);
  // Straight down still gives a valid rotation.
  o.transform.LookAt({0, -10, -10});
  // The view direction is now (0, -15, 0), parallel to the vertical, where a sideways axis taken
  // from their cross product would have zero length. A NaN from normalising it would fail this
  // comparison.
  ExpectNear(o.transform.forward(), {0, -1, 0});
}

TEST_F(Transforms, ChildFollowsParentAndKeepsWorldOnReparent) {
  Object& parent = scene.CreateObject("p");
  Object& child = scene.CreateObject("c", "Untagged", &parent);
  parent.transform.SetPosition({1, 0, 0});
  parent.transform.SetEulerAngles({0, 90, 0});
  child.transform.SetLocalPosition({0, 0, 2});
  // The parent's yaw turns the local (0, 0, 2) into (2, 0, 0), and its position adds (1, 0, 0).
  ExpectNear(child.transform.position(), {3, 0, 0});
  child.transform.SetPosition({1, 1, 1});
  // The reverse path: (1, 1, 1) less the parent's position is (0, 1, 1), and undoing the yaw turns
  // +Z into -X, giving (-1, 1, 0).
  ExpectNear(child.transform.localPosition(), {-1, 1, 0});
  child.SetParent(nullptr);
  ExpectNear(child.transform.position(), {1, 1, 1});
}

TEST_F(Transforms, TranslateInOwnAxesAndWorldAxes) {
  Object& o = scene.CreateObject("o");
  o.transform.SetEulerAngles({0, 90, 0});
  // Without a space argument the step is along the object's own axes, so +Z here moves it along
  // world +X.
  o.transform.Translate({0, 0, 1});
  ExpectNear(o.transform.position(), {1, 0, 0});
  o.transform.Translate({0, 0, 1}, Space::World);
  ExpectNear(o.transform.position(), {1, 0, 1});
}

// Putting a transform back at the very position it has is no change (its children's cached
// poses and the physics mirror stay good); any other bits are, a zero of the other sign too.
TEST_F(Transforms, ChangeCountGrowsOnlyWhenThePositionBitsChange) {
  // Here local picks which setter is used, child puts the object under an offset parent, and
  // changes says whether the second set must alter the count.
  struct Case {
    const char* what;
    glm::vec3 from, to;
    bool local, child, changes;
  };
  const Case cases[] = {
      {"same world position", {1.5f, 0.25f, -3.0f}, {1.5f, 0.25f, -3.0f}, false, false, false},
      {"same local position", {1.5f, 0.25f, -3.0f}, {1.5f, 0.25f, -3.0f}, true, false, false},
      {"same local position of a child", {0.5f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, true, true, false},
      {"moved by one float step", {1.5f, 0.25f, -3.0f}, {1.5f, std::nextafter(0.25f, 1.0f), -3.0f}, false, false, true},
      {"zero of the other sign", {0.0f, 1.0f, 0.0f}, {-0.0f, 1.0f, 0.0f}, true, false, true},
      {"moved", {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& parent = scene.CreateObject("p");
    parent.transform.SetPosition({3.0f, 0.0f, 1.0f});
    Object& o = c.child ? scene.CreateObject("c", "Untagged", &parent) : scene.CreateObject("o");
    // The count is read one level below the object being moved, so each row also tests that a
    // change, or the lack of one, reaches descendants.
    Object& grandchild = scene.CreateObject("g", "Untagged", &o);
    auto set = [&](const glm::vec3& v) { c.local ? o.transform.SetLocalPosition(v) : o.transform.SetPosition(v); };
    set(c.from);
    // The unchanged world row writes back this reading instead of the table's literal, so its bits
    // are exactly what the transform reports.
    const glm::vec3 before = c.local ? o.transform.localPosition() : o.transform.position();
    const auto count = grandchild.transform.changeCount();
    set(c.local ? c.to : (c.changes ? c.to : before));
    EXPECT_EQ(grandchild.transform.changeCount() != count, c.changes);
    // Local positions must be kept exactly, while world ones may pick up rounding. The
    // one-float-step row moves by about 3e-8, far below this tolerance, so only the count can
    // reveal it.
    ExpectNear(c.local ? o.transform.localPosition() : o.transform.position(), c.to, c.local ? 0.0f : 1e-5f);
  }
}

TEST_F(Transforms, ChangeCountSeesParentMoves) {
  Object& parent = scene.CreateObject("p");
  Object& child = scene.CreateObject("c", "Untagged", &parent);
  const auto before = child.transform.changeCount();
  parent.transform.SetPosition({0, 1, 0});
  // Asks only that the count differs, not by how much it grew.
  EXPECT_NE(child.transform.changeCount(), before);
}

// World matrices are cached; every way the world pose can change must show at once, including
// a move of a grandparent and a reparent that keeps the local pose (no change of its own).
TEST_F(Transforms, WorldMatrixFollowsEveryChangeInTheChain) {
  Object& a = scene.CreateObject("a");
  Object& b = scene.CreateObject("b");
  Object& mid = scene.CreateObject("mid", "Untagged", &a);
  Object& leaf = scene.CreateObject("leaf", "Untagged", &mid);
  a.transform.SetPosition({1, 0, 0});
  leaf.transform.SetLocalPosition({0, 0, 1});
  ExpectNear(leaf.transform.position(), {1, 0, 1});  // fills the caches

  a.transform.SetPosition({2, 0, 0});
  ExpectNear(leaf.transform.position(), {2, 0, 1});
  ExpectNear(leaf.transform.TransformPoint({0, 1, 0}), {2, 1, 1});

  a.transform.SetLocalScale({1, 1, 3});
  // Column 3 of a glm matrix is the translation. The grandparent's scale stretches the leaf's
  // local z from 1 to 3 before its x of 2 is added.
  ExpectNear(glm::vec3(leaf.transform.localToWorld()[3]), {2, 0, 3});

  b.transform.SetPosition({0, 5, 0});
  mid.SetParent(&b, false);  // same local pose, new parent
  // Under b the scale and offset of a no longer apply, leaving b's height of 5 plus the leaf's own
  // z of 1.
  ExpectNear(leaf.transform.position(), {0, 5, 1});
  mid.SetParent(nullptr, false);
  ExpectNear(leaf.transform.position(), {0, 0, 1});
  // The leaf's world position must map back to its own origin, so the inverse has to follow the
  // reparenting as well.
  ExpectNear(leaf.transform.InverseTransformPoint({0, 0, 1}), {0, 0, 0});
}
