#pragma once
// The engine's one random generator. Integer draws exclude the upper bound; float draws
// include both ends. Seeded from the command line in headless runs, so runs repeat.
#include <cstdint>
#include <random>

namespace rp {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // a <= result < b; returns a when b <= a.
  static int Range(int a, int b);
  // a <= result <= b (either order).
  static float Range(float a, float b);
  // 0 <= result <= 1.
  static float Value();
  static std::mt19937_64& Engine();
  // Draws for how things look (a spectator's colour and sway), from a second generator
  // seeded with the first: a match draws exactly the same numbers with its looks and
  // without them, so a match recorded headless plays the same in a window.
  // a <= result <= b (either order).
  static float LooksRange(float a, float b);
};

}  // namespace rp
