#include "presentation/ShuttleTrail.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace rp {

std::size_t ShuttleTrail::shown() const {
  std::size_t n = 0;
  for (const MeshRenderer* puff : puffs)
    if (puff && puff->object().activeSelf()) ++n;
  return n;
}

void ShuttleTrail::OnFrame() {
  if (Time::deltaTime <= 0.0f) return;  // game time stands still: so does the trail
  const bool inPlay = shuttle && shuttle->activeInHierarchy();
  const bool fast = inPlay && body && glm::length(body->velocity()) >= kMinSpeed;
  if (!inPlay) history_.clear();
  if (fast) history_.push_front(shuttle->transform.position());
  // Slow or gone: the tail catches up with the shuttle, one puff a frame.
  if (!fast && !history_.empty()) history_.pop_back();
  while (history_.size() > puffs.size() + 1) history_.pop_back();

  for (std::size_t i = 0; i < puffs.size(); ++i) {
    MeshRenderer* puff = puffs[i];
    if (!puff) continue;
    // history_[0] is where the shuttle is now; the puffs start one frame behind it.
    const bool show = i + 1 < history_.size();
    if (puff->object().activeSelf() != show) puff->object().SetActive(show);
    if (!show) continue;
    const float t = static_cast<float>(i + 1) / static_cast<float>(puffs.size() + 1);
    puff->transform().SetPosition(history_[i + 1]);
    puff->transform().SetLocalScale(glm::vec3(headScale * (1.0f - 0.75f * t)));
    puff->colour = glm::mix(headColour, tailColour, t);
  }
}

}  // namespace rp
