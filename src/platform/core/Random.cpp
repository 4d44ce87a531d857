/*
 * Serves draws from two static engines that share only the Seed call, so taking numbers from one
 * leaves the other's sequence where it was.
 */
#include "platform/core/Random.h"

namespace rp {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(0x5eed);
  return generator;
}
std::mt19937_64& LooksGenerator() {
  static std::mt19937_64 generator(0x100c5);
  return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  Generator().seed(seed);
  // The same seed in both would make the two engines yield identical sequences, so the second gets
  // altered bits.
  LooksGenerator().seed(seed ^ 0x9e3779b97f4a7c15ull);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // The distribution includes both its ends, hence b - 1: Range(3, 7) draws from 3 to 6.
  std::uniform_int_distribution<long long> dist(a, static_cast<long long>(b) - 1);
  return static_cast<int>(dist(Generator()));
}

float Random::Range(float a, float b) {
  if (b < a) std::swap(a, b);
  // Draw on a closed grid so both ends are reachable, as the game's rules expect.
  constexpr std::uint64_t kSteps = 1u << 24;
  // Draw 0 gives t = 0 and draw kSteps gives t = 1; for Range(2, 4), draw 8388608 gives 3.
  std::uniform_int_distribution<std::uint64_t> dist(0, kSteps);
  const double t = static_cast<double>(dist(Generator())) / static_cast<double>(kSteps);
  return static_cast<float>(a + (b - a) * t);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Engine() { return Generator(); }

float Random::LooksRange(float a, float b) {
  if (b < a) std::swap(a, b);
  constexpr std::uint64_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint64_t> dist(0, kSteps);
  const double t = static_cast<double>(dist(LooksGenerator())) / static_cast<double>(kSteps);
  return static_cast<float>(a + (b - a) * t);
}

}  // namespace rp
