#pragma once
// The match scene's numbers: court lines, net, shuttle body and the fourteen service
// markers, read from data/match.toml. Every value has a built-in default; a missing file,
// a missing key or a bad value is logged and the default used, so the match always builds.
#include <array>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

namespace rp {

struct MatchSceneData {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // units/s²

  // Court lines (units; x along the court, z across, the net at x = 0).
  float backLineX = 8.95f;
  float singlesSideZ = 3.46f;
  float doublesSideZ = 4.07f;
  float outMargin = 12.0f;       // how far the "Out" floor reaches past the lines
  float floorThickness = 0.2f;   // landing floors have their top at y = 0

  // Net (units): a solid sheet in the plane x = 0 between the posts.
  float netTop = 2.04f;
  float netDepth = 1.02f;
  float netThickness = 0.04f;
  float netHalfWidth = 4.07f;
  float postHeight = 2.07f;

  // Shuttle body.
  float shuttleRadius = 0.04f;  // units
  float shuttleMass = 0.005f;   // kg
  float shuttleDrag = 0.0f;     // per second; the launch code aims as if there were none

  // Service boxes in the referee's order (0 Red singles odd .. 9 Blue partner spot) and the
  // two home points of each side (0 for the player who serves or receives, 1 its partner).
  std::array<glm::vec3, 10> serviceBoxes{{
      {-3.7f, 0.05f, 0.9f},
      {-3.7f, 0.05f, -0.9f},
      {3.7f, 0.05f, 0.9f},
      {3.7f, 0.05f, -0.9f},
      {-3.4f, 0.05f, 1.4f},
      {-3.4f, 0.05f, -1.4f},
      {-6.4f, 0.05f, 0.0f},
      {3.4f, 0.05f, -1.4f},
      {3.4f, 0.05f, 1.4f},
      {6.4f, 0.05f, 0.0f},
  }};
  std::array<glm::vec3, 2> redServicePoints{{{-3.2f, 0.05f, 0.0f}, {-6.2f, 0.05f, 0.0f}}};
  std::array<glm::vec3, 2> blueServicePoints{{{3.2f, 0.05f, 0.0f}, {6.2f, 0.05f, 0.0f}}};

  // Doubles formation spots of each half (units), in the order the formation rule uses:
  // 0 front (nearer the net), 1 back, 2 and 3 side by side. On the Red half 2 is on the -z
  // side, on the Blue half on the +z side, so each player keeps the side it stands on.
  std::array<glm::vec3, 4> redFormation{{
      {-2.9f, 0.05f, 0.0f}, {-6.6f, 0.05f, 0.0f}, {-6.0f, 0.05f, -2.2f}, {-6.0f, 0.05f, 2.2f}}};
  std::array<glm::vec3, 4> blueFormation{{
      {2.9f, 0.05f, 0.0f}, {6.6f, 0.05f, 0.0f}, {6.0f, 0.05f, 2.2f}, {6.0f, 0.05f, -2.2f}}};

  // Sound clips by their names in the game's clip library.
  std::string netClip = "net";
  std::string umpireClip = "umpire";
  std::string gameStartClip = "cheer";  // the crowd at the start of every game

  // Referee signals (units): beside the net post, one pointing at each half.
  glm::vec3 refLeft{0.6f, 3.0f, 6.0f};
  glm::vec3 refRight{-0.6f, 3.0f, 6.0f};
};

// Reads the file; whatever is missing or wrong keeps its default (logged).
MatchSceneData LoadMatchSceneData(const std::filesystem::path& file);

}  // namespace rp
