#pragma once
// Scene data of the training scene (data/training.toml): the footwork drill's nine cube
// spots, the coach's three feed spots and the training player's ready spot and smash power.
// Every value is checked when read; a missing or wrong one is logged and the built-in value
// kept, so a broken file never stops a drill.
#include <array>
#include <filesystem>
#include <string_view>

#include <glm/glm.hpp>

namespace rp {

struct TrainingData {
  glm::vec3 readySpot{-5.2f, 0.05f, 0.0f};  // units
  float extraJumpPower = 1.1f;              // training player's smash power
  std::array<glm::vec3, 3> feedPoints{{{5.0f, -0.75f, 0.0f}, {6.2f, -0.75f, 1.6f}, {6.2f, -0.75f, -1.6f}}};
  // Elements 0..7 the random spots, 8 the base spot.
  std::array<glm::vec3, 9> movePoints{{{-7.6f, 0.0f, 2.7f},
                                       {-7.6f, 0.0f, 0.0f},
                                       {-7.6f, 0.0f, -2.7f},
                                       {-5.2f, 0.0f, 2.9f},
                                       {-5.2f, 0.0f, -2.9f},
                                       {-2.6f, 0.0f, 2.7f},
                                       {-2.6f, 0.0f, 0.0f},
                                       {-2.6f, 0.0f, -2.7f},
                                       {-5.2f, 0.0f, 0.0f}}};
};

TrainingData LoadTrainingData(const std::filesystem::path& file);
TrainingData LoadTrainingDataFromString(std::string_view text, std::string_view sourceName = "training.toml");

}  // namespace rp
