/*
 * Carries the engine generator's state through the standard text form of std::mt19937_64, which is
 * its words as decimal numbers with spaces between them.
 */
#include "replay/RandomState.h"

#include <sstream>

#include "platform/core/Random.h"

namespace rp {

std::vector<std::uint64_t> CaptureRandomState() {
  std::ostringstream text;
  text << Random::Engine();
  std::istringstream in(text.str());
  std::vector<std::uint64_t> words;
  std::uint64_t w = 0;
  while (in >> w) words.push_back(w);
  return words;
}

bool RestoreRandomState(const std::vector<std::uint64_t>& words) {
  // The generator's text form: its state words, then its position in them.
  if (words.size() != std::mt19937_64::state_size + 1 || words.back() > std::mt19937_64::state_size) return false;
  std::ostringstream text;
  for (std::size_t i = 0; i < words.size(); ++i) text << (i ? " " : "") << words[i];
  std::istringstream in(text.str());
  // Parsed into a generator of its own first: a failed read spoils only this one, and the engine's
  // is replaced in one assignment.
  std::mt19937_64 restored;
  in >> restored;
  if (in.fail()) return false;
  Random::Engine() = restored;
  return true;
}

}  // namespace rp
