#pragma once
// Plays animation states by name on a figure's joints.
//
// Play(name) starts a state and blends to it from whatever pose the figure has, over
// blendSeconds. A looping state that is already playing keeps running (asking every frame is
// harmless); a state that does not loop starts again from its beginning, so each swing shows.
// When a non-looping state ends it hands over to its `next` state, or holds its last pose.
// The state's name and normalised time are kept in headless runs too, for tests and game logic.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Pose.h"

namespace rp {

class Transform;

class Animator : public Component {
 public:
  float blendSeconds = 0.1f;
  float speed = 1.0f;  // multiplies the frame time

  // Which transform a joint moves. Its local position now is its rest position.
  void Bind(Joint joint, Transform* transform);
  // Defaults to AnimationLibrary::Default().
  void SetLibrary(const AnimationLibrary* library) { library_ = library; }
  const AnimationLibrary& library() const;

  // False (and logged once per name) when there is no such state; the current one goes on.
  bool Play(const std::string& state);

  const std::string& currentState() const { return current_ ? current_->name : kNone(); }
  // 0..1 through the current pass; looping states wrap, others stop at 1.
  float stateTime() const { return normalised_; }
  // Completed passes of a looping state since it started.
  int loops() const { return loops_; }
  bool finished() const { return current_ && !current_->loop && normalised_ >= 1.0f; }
  // A swing or other one-shot is still running: code that asks for "Run" or "Idle" every frame
  // checks this first so it does not cut the swing short.
  bool oneShotPlaying() const { return current_ && !current_->loop && normalised_ < 1.0f; }
  bool blending() const { return blendLeft_ > 0.0f; }

  void OnStart() override;
  void OnFrame() override;
  // Moves the animation on by seconds and poses the joints (OnFrame does this with the frame time).
  void Advance(float seconds);

 private:
  static const std::string& kNone();
  void Start(const AnimationState& state);
  PoseRotations Current() const;
  void Apply(const PoseRotations& pose);

  const AnimationLibrary* library_ = nullptr;
  std::array<Transform*, kJointCount> joints_{};
  std::array<glm::vec3, kJointCount> rest_{};
  const AnimationState* current_ = nullptr;
  float seconds_ = 0.0f;  // into the current pass
  float normalised_ = 0.0f;
  int loops_ = 0;
  PoseRotations from_{};  // the pose a blend starts from
  float blendLeft_ = 0.0f;
  PoseRotations shown_{};  // the pose last applied
  std::string lastUnknown_;
};

}  // namespace rp
