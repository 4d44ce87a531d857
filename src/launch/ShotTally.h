#pragma once
// Counts what became of every shot of a headless match, by side, and how each rally ended.
// It sits on the shuttle and hears its landings; the match runner tells it of every hit.
// A shot is in when the other side returns it or it lands in the other side's court or on
// its body; into the net when it touched the net and came down on the hitter's own half; out
// when it landed on the out floor beyond the other side's lines. The balance figures of the
// command line and of the benchmarks are all read from here.
#include <array>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

// How a shot ended. Returned counts as In.
enum class ShotEnd { In, Net, Out, Own };
inline constexpr int kShotEnds = 4;

struct SideShots {
  int shots = 0;                   // hits and serves
  std::array<int, kShotEnds> ends{};  // by ShotEnd
  int winners = 0;                 // of the In ones: landed in, not returned
  int end(ShotEnd e) const { return ends[static_cast<std::size_t>(e)]; }
};

class ShotTally : public Component {
 public:
  // side 1 Red, 2 Blue.
  void Hit(int side);
  void OnCollisionEnter(Collision& collision) override;

  // The rally just scored: its shots and the landing that ended it (reset for the next).
  int rallyShots() const { return rallyShots_; }
  void StartNextRally() { rallyShots_ = 0; }

  const SideShots& side(int s) const { return sides_[static_cast<std::size_t>(s == 1 ? 0 : 1)]; }

  // Told of every shot that came down (side 1 Red, 2 Blue; where the shuttle touched), for
  // the statistics' landing map.
  std::function<void(int side, ShotEnd end, const glm::vec3& where)> onLanding;

 private:
  void End(ShotEnd end, bool landed = true);

  std::array<SideShots, 2> sides_{};
  int pendingSide_ = 0;  // 1 Red, 2 Blue, 0 none
  bool touchedNet_ = false;
  int rallyShots_ = 0;
};

}  // namespace rp
