#pragma once
// A headless engine with a physics world, a scene built by the test, and a recorder
// component that writes down every contact event with the physics step it arrived in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rp::testing {

struct ContactEvent {
  std::string receiver;  // object name
  std::string kind;      // "enter", "exit", "collision"
  std::string other;     // other object's name
  std::string otherTag;
  std::uint64_t step = 0;
};

inline std::string Describe(const ContactEvent& e) {
  return e.receiver + " " + e.kind + " " + e.other + " @" + std::to_string(e.step);
}

// Records what its object hears; shares one log per test.
struct ContactRecorder : Component {
  std::vector<ContactEvent>* log = nullptr;
  std::vector<glm::vec3> normals;

  std::uint64_t Step() const { return PhysicsWorld::Current()->stepCount(); }
  void OnTriggerEnter(Collider& other) override {
    log->push_back({object().name, "enter", other.object().name, other.tag(), Step()});
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back({object().name, "exit", other.object().name, other.tag(), Step()});
  }
  void OnCollisionEnter(Collision& c) override {
    log->push_back({object().name, "collision", c.object->name, c.tag(), Step()});
    normals.push_back(c.normal);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { world = &engine.AddSubsystem(std::make_unique<PhysicsWorld>()); }

  // Builds scene 0 with the builder and loads it.
  void Load(std::function<void(Scene&)> builder) {
    engine.scenes().Register(0, "physics test", std::move(builder));
    engine.LoadSceneNow(0);
  }
  Scene& scene() { return *engine.scenes().active(); }

  ContactRecorder& Record(Object& object) {
    auto& r = object.AddComponent<ContactRecorder>();
    r.log = &events;
    return r;
  }

  std::vector<std::string> Log(const std::string& receiver) const {
    std::vector<std::string> lines;
    for (const auto& e : events)
      if (e.receiver == receiver) lines.push_back(Describe(e));
    return lines;
  }

  // What the receiver heard, in order.
  std::vector<ContactEvent> Heard(const std::string& receiver) const {
    std::vector<ContactEvent> heard;
    for (const auto& e : events)
      if (e.receiver == receiver) heard.push_back(e);
    return heard;
  }

  // A floor slab whose top face is y = top.
  static Object& Floor(Scene& s, const std::string& tag = "In", float thickness = 0.05f, float top = 0.0f) {
    Object& floor = s.CreateObject("Floor", tag);
    floor.transform.SetPosition({0.0f, top - thickness * 0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({40.0f, thickness, 40.0f});
    return floor;
  }

  static Object& Ball(Scene& s, const glm::vec3& at, float radius, const std::string& name = "Ball") {
    Object& ball = s.CreateObject(name, "Shuttle");
    ball.transform.SetPosition(at);
    ball.AddComponent<SphereCollider>().SetRadius(radius);
    ball.AddComponent<Rigidbody>();
    return ball;
  }

  static Object& TriggerBox(Scene& s, const std::string& name, const glm::vec3& at, const glm::vec3& size,
                            Object* parent = nullptr) {
    Object& zone = s.CreateObject(name, name + "_tag", parent);
    zone.transform.SetPosition(at);
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    return zone;
  }

  Engine engine;
  PhysicsWorld* world = nullptr;
  std::vector<ContactEvent> events;
};

}  // namespace rp::testing
