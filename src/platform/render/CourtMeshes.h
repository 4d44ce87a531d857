#pragma once
// Meshes of the badminton court, its net and the shuttle, in the court frame: x along the
// court (net at x = 0), y up (floor at y = 0), z across. World units.
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace rp {

struct CourtLines {
  static constexpr float kBackLine = 8.95f;           // x = ±
  static constexpr float kLongServiceDoubles = 7.93f;  // x = ±
  static constexpr float kShortService = 2.65f;        // x = ±
  static constexpr float kSinglesSide = 3.46f;         // z = ±
  static constexpr float kDoublesSide = 4.07f;         // z = ±
  static constexpr float kWidth = 0.06f;               // painted width, centred on the value
  static constexpr float kLift = 0.004f;               // lines sit this far above the court floor
  static constexpr float kMargin = 0.9f;               // court floor beyond the outer lines
  static constexpr float kNetTopCentre = 2.04f;
  static constexpr float kNetTopPosts = 2.07f;
  static constexpr float kNetDepth = 1.0f;  // from the tape down
};

// The court floor (one colour) with every line painted on it (another), as one mesh.
MeshPtr MakeCourtMesh(glm::vec3 floorColour, glm::vec3 lineColour);
// The net mesh between the posts at z = ±kDoublesSide: a mesh of cords with a white tape on top,
// sagging to kNetTopCentre. It is a sheet: draw it double-sided.
MeshPtr MakeNetMesh(glm::vec3 cordColour, glm::vec3 tapeColour);
// Cork and skirt; the cork at the origin, the skirt opening along +y.
MeshPtr MakeShuttleMesh();

}  // namespace rp
