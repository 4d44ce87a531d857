#pragma once
// The sports hall every court scene stands in: the floor, walls with stands and spectators,
// advertising boards, the umpire's chair, and the court with its lines, posts and net.
// Static parts are merged into a few meshes so the whole hall costs a handful of draws.
#include <glm/glm.hpp>

namespace rp {

class Scene;

struct CourtHallNames {
  static constexpr const char* kHallFloor = "HallFloor";
  static constexpr const char* kHall = "Hall";  // walls, stands, spectators, boards, chair
  static constexpr const char* kCourt = "Court";
  static constexpr const char* kNet = "Net";
};

struct CourtHallColours {
  static constexpr glm::vec3 kCourtGreen{0.12f, 0.46f, 0.27f};
  static constexpr glm::vec3 kLineWhite{0.96f, 0.96f, 0.96f};
  static constexpr glm::vec3 kHallFloor{0.20f, 0.24f, 0.32f};
  static constexpr glm::vec3 kHallWall{0.17f, 0.21f, 0.31f};
};

// Half sizes of the hall's inside (world units): x along the court, z across.
struct CourtHallSize {
  static constexpr float kHalfX = 20.0f;
  static constexpr float kHalfZ = 16.0f;
  static constexpr float kHeight = 10.0f;
};

void BuildHall(Scene& scene);
void BuildCourtAndNet(Scene& scene);

}  // namespace rp
