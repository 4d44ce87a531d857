/*
 * Compares each step's pairs with those kept from the previous call and reports the differences.
 * Both remembered lists stay sorted and free of duplicates, which the set differences and the
 * binary search rely on.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace rp {

ContactEvents ContactTracker::Update(std::vector<TriggerPair> overlaps, std::vector<Touch> touches) {
  ContactEvents events;

  std::sort(overlaps.begin(), overlaps.end());
  overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());
  // With (1,5) and (2,5) remembered and (2,5) and (3,5) found now, (3,5) enters and (1,5) exits.
  std::set_difference(overlaps.begin(), overlaps.end(), overlaps_.begin(), overlaps_.end(),
                      std::back_inserter(events.triggerEnters));
  std::set_difference(overlaps_.begin(), overlaps_.end(), overlaps.begin(), overlaps.end(),
                      std::back_inserter(events.triggerExits));
  overlaps_ = std::move(overlaps);

  // Several manifold points may name one pair; keep the first of each.
  for (Touch& t : touches)
    if (t.a > t.b) {
      std::swap(t.a, t.b);
      // The normal points from b toward a, so swapping the ids reverses it.
      t.normal = -t.normal;
    }
  // Stable, so the first touch reported for a pair is the one kept below.
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& x, const Touch& y) { return std::pair(x.a, x.b) < std::pair(y.a, y.b); });
  touches.erase(std::unique(touches.begin(), touches.end(),
                            [](const Touch& x, const Touch& y) { return x.a == y.a && x.b == y.b; }),
                touches.end());
  std::vector<std::pair<std::uint64_t, std::uint64_t>> touching;
  touching.reserve(touches.size());
  for (const Touch& t : touches) {
    const auto key = std::pair(t.a, t.b);
    touching.push_back(key);
    if (!std::binary_search(touching_.begin(), touching_.end(), key)) events.collisionEnters.push_back(t);
  }
  touching_ = std::move(touching);
  return events;
}

// Erasing preserves the sort order. A forgotten pair found again by a later Update counts as a new
// enter.
void ContactTracker::Forget(std::uint64_t id) {
  std::erase_if(overlaps_, [id](const TriggerPair& p) { return p.trigger == id || p.other == id; });
  std::erase_if(touching_, [id](const auto& p) { return p.first == id || p.second == id; });
}

void ContactTracker::Clear() {
  overlaps_.clear();
  touching_.clear();
}

}  // namespace rp
