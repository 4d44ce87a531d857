#pragma once
// Position, rotation and scale of an object, relative to its parent.
//
// Axes: forward is +z, right is +x, up is +y. Euler angles are degrees and apply z first,
// then x, then y (yaw outermost), the convention the game's scene data is written in.
#include <atomic>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rp {

class Object;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }
  Transform* parent() const;

  // World values.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;  // degrees, each in [0, 360)
  void SetEulerAngles(const glm::vec3& degrees);

  // Parent-relative values.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& local);
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& local);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  // Turns forward toward the world point, keeping worldUp as close to up as it can.
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
  // Moves by a displacement in the object's own axes (Self) or in world axes.
  void Translate(const glm::vec3& delta, Space space = Space::Self);
  // Rotates by Euler degrees about the object's own axes (Self) or world axes.
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  // Grows on every change to this transform or an ancestor's, so systems that mirror
  // transforms (physics, rendering) can tell when code moved an object.
  std::uint64_t changeCount() const;
  // Names the scales of this transform and its ancestors while all of them are uniform (the
  // same on every axis) and none has changed or been reparented: the world scale then cannot
  // change by more than rounding, whatever the rotations and positions do. 0 when a scale in
  // the chain is not uniform.
  std::uint64_t uniformScaleKey() const;

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& rotation);

  // The object got a new parent: its world pose may differ though nothing of its own
  // changed, so the cached world matrices of it and its children must not be reused.
  void ParentChanged() {
    stamp_ = NextStamp();
    scaleStamp_ = stamp_;
  }

 private:
  void SetLocalPositionBits(const glm::vec3& local);
  void Touch() {
    ++changes_;
    stamp_ = NextStamp();
  }
  static std::uint64_t NextStamp() { return gStamps.fetch_add(1, std::memory_order_relaxed) + 1; }
  // Newest stamp of this transform and its ancestors: differs from every earlier value
  // after any change in the chain (stamps are unique process-wide, unlike change counts).
  std::uint64_t ChainStamp() const;

  static inline std::atomic<std::uint64_t> gStamps{0};

  Object& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t changes_ = 0;
  std::uint64_t stamp_ = NextStamp();
  // Stamp of the last scale change or reparenting of this transform.
  std::uint64_t scaleStamp_ = stamp_;
  // localToWorld() as of chain stamp cachedStamp_ (0: none yet). Physics and rendering ask
  // for the same unchanged matrices many times a step; each is rebuilt only after a change.
  mutable glm::mat4 cachedWorld_{1.0f};
  mutable std::uint64_t cachedStamp_ = 0;
  // The same for the parent-relative matrix (as of this transform's own stamp: a child whose
  // parent moved needs only the product again), for worldToLocal() and for rotation().
  mutable glm::mat4 cachedLocal_{1.0f};
  mutable std::uint64_t cachedLocalStamp_ = 0;
  mutable glm::mat4 cachedInverse_{1.0f};
  mutable std::uint64_t cachedInverseStamp_ = 0;
  mutable glm::quat cachedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable std::uint64_t cachedRotationStamp_ = 0;
};

}  // namespace rp
