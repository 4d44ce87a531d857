#pragma once
// Remembers which pairs overlapped (triggers) or touched (solids) in the previous step and
// turns each step's fresh findings into enter/exit events. Pairs are keyed by the physics
// world's collider ids, which are never reused, so a destroyed collider cannot alias a new one.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rp {

struct TriggerPair {
  std::uint64_t trigger = 0;
  std::uint64_t other = 0;
  friend bool operator==(const TriggerPair&, const TriggerPair&) = default;
  friend auto operator<=>(const TriggerPair&, const TriggerPair&) = default;
};

// Two solid colliders in contact; a < b. The normal points from b toward a (world).
struct Touch {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct ContactEvents {
  std::vector<TriggerPair> triggerEnters;
  std::vector<TriggerPair> triggerExits;
  std::vector<Touch> collisionEnters;
  bool empty() const { return triggerEnters.empty() && triggerExits.empty() && collisionEnters.empty(); }
};

class ContactTracker {
 public:
  // This step's overlaps and touches, in any order and possibly repeated. Returns the pairs
  // that began (enters, collision enters) and ended (exits) since the previous call, sorted.
  ContactEvents Update(std::vector<TriggerPair> overlaps, std::vector<Touch> touches);
  // Drops every pair of the collider without reporting an exit (deactivated or destroyed).
  void Forget(std::uint64_t id);
  void Clear();

  const std::vector<TriggerPair>& overlaps() const { return overlaps_; }

 private:
  std::vector<TriggerPair> overlaps_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_;
};

}  // namespace rp
