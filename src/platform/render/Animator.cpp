/*
 * Runs a clock through one animation state and writes the resulting pose to the bound joints. Play
 * looks a state up and Start resets the clock; each Advance then moves the clock, Current samples
 * and blends, and Apply sets the transforms. Apply also keeps the pose in shown_, from which the
 * next Start blends. The current state is a pointer into the library, so the library must outlive
 * its use here.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rp {

const std::string& Animator::kNone() {
  static const std::string none;
  return none;
}

const AnimationLibrary& Animator::library() const {
  return library_ ? *library_ : AnimationLibrary::Default();
}

void Animator::Bind(Joint joint, Transform* transform) {
  const auto j = static_cast<std::size_t>(joint);
  joints_[j] = transform;
  rest_[j] = transform ? transform->localPosition() : glm::vec3(0.0f);
}

void Animator::OnStart() {
  if (!current_) Play("Idle");
}

void Animator::OnFrame() { Advance(Time::deltaTime * speed); }

bool Animator::Play(const std::string& name) {
  const AnimationState* state = library().Find(name);
  if (!state) {
    if (lastUnknown_ != name) Log::Error("animator: no animation state \"" + name + "\"");
    lastUnknown_ = name;
    return false;
  }
  if (state == current_ && state->loop) return true;
  Start(*state);
  return true;
}

void Animator::Start(const AnimationState& state) {
  // Blend from what is on screen now, mid-blend included.
  from_ = current_ ? shown_ : PoseRotations::From(state.Sample(0.0f));
  // The first state has no earlier pose to blend from, so it shows at once.
  blendLeft_ = current_ ? std::max(blendSeconds, 0.0f) : 0.0f;
  current_ = &state;
  seconds_ = 0.0f;
  normalised_ = 0.0f;
  loops_ = 0;
  Apply(Current());
}

PoseRotations Animator::Current() const {
  const PoseRotations target = PoseRotations::From(current_->Sample(normalised_));
  if (blendLeft_ <= 0.0f || blendSeconds <= 0.0f) return target;
  // With blendSeconds 0.1 and 0.025 left, the weight is 0.75 towards the new state.
  return PoseRotations::Blend(from_, target, 1.0f - blendLeft_ / blendSeconds);
}

void Animator::Advance(float seconds) {
  if (!current_) return;
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  blendLeft_ -= seconds;
  if (blendLeft_ < 1e-5f) blendLeft_ = 0.0f;  // frame times summed in float fall a hair short
  seconds_ += seconds;
  const float duration = current_->duration;
  if (current_->loop) {
    // A long step may cover several passes: 1.3 s into a 0.5 s state counts two loops and leaves
    // 0.3 s, a normalised time of 0.6.
    while (seconds_ >= duration) {
      seconds_ -= duration;
      ++loops_;
    }
    normalised_ = seconds_ / duration;
  } else if (seconds_ >= duration) {
    normalised_ = 1.0f;
    if (!current_->next.empty()) {
      if (const AnimationState* next = library().Find(current_->next)) {
        Apply(Current());  // the end pose is where the hand-over blends from
        // Start zeroes the clock, so time past the end is not carried into the next state.
        Start(*next);
        return;
      }
    }
  } else {
    normalised_ = seconds_ / duration;
  }
  Apply(Current());
}

void Animator::Apply(const PoseRotations& pose) {
  shown_ = pose;
  for (std::size_t j = 0; j < joints_.size(); ++j) {
    Transform* joint = joints_[j];
    if (!joint) continue;
    joint->SetLocalRotation(pose.rotations[j]);
    // Added to the rest position, not the present one, so offsets do not pile up from frame to
    // frame.
    if (j == static_cast<std::size_t>(Joint::Hips)) joint->SetLocalPosition(rest_[j] + pose.offset);
  }
}

}  // namespace rp
