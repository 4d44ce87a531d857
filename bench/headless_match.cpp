// One headless singles match against the computer with the autopilot, printed rally by rally.
//   headless_match [difficulty] [points] [games] [seed]
#include <cstdlib>

#include "launch/HeadlessMatch.h"

int main(int argc, char** argv) {
  rp::MatchOptions o;
  if (argc > 1) o.difficulty = std::atoi(argv[1]);
  if (argc > 2) o.points = std::atoi(argv[2]);
  if (argc > 3) o.games = std::atoi(argv[3]);
  if (argc > 4) o.seed = std::strtoull(argv[4], nullptr, 10);
  return rp::RunHeadlessMatch(o);
}
