#pragma once
// What happens to a match's result once the referee has called the match: chosen by the
// scene that builds the referee. The referee runs it at once in the frame the match is won;
// the result then shows for kMatchResultSeconds before anything else happens.
//   LocalCareer  matches against the computer on this device: experience, then the save
//   NoMatchEnd   balancing and other headless runs: the career is left alone
//   RoomReport   online matches: the result goes to the room through the hook it is given
#include <functional>
#include <memory>

namespace rp {

// How long a won match's result shows before the next message or the menu (s).
inline constexpr double kMatchResultSeconds = 2.0;

// What the experience award reads; taken before the match length is cleared.
struct MatchAward {
  bool againstComputer = false;  // the opponents were computer players
  int difficultyLevel = 0;
  int pointsToWin = 0;
  int gamesToWin = 0;
  int gamesPlayed = 0;
  bool redWonLastGame = false;
  bool operator==(const MatchAward&) const = default;
};

class MatchEndPolicy {
 public:
  virtual ~MatchEndPolicy() = default;
  // False when the match's progress could not be kept (the referee then says so).
  virtual bool Finish(const MatchAward& award) = 0;
};

// The experience award (only against the computer) and the progression save.
class LocalCareer final : public MatchEndPolicy {
 public:
  bool Finish(const MatchAward& award) override;
};

class NoMatchEnd final : public MatchEndPolicy {
 public:
  bool Finish(const MatchAward&) override { return true; }
};

// Hands the result to the online room; nothing is saved on this device. Without a hook
// (no room wired yet) the result goes nowhere.
class RoomReport final : public MatchEndPolicy {
 public:
  std::function<void(const MatchAward&)> report;
  bool Finish(const MatchAward& award) override {
    if (report) report(award);
    return true;
  }
};

// What a scene builder asks for; MakeMatchEndPolicy gives the policy.
enum class MatchEndKind { LocalCareer, Nothing, RoomReport };
std::unique_ptr<MatchEndPolicy> MakeMatchEndPolicy(MatchEndKind kind);

}  // namespace rp
