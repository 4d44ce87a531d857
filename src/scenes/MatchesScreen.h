#pragma once
// MATCHES: the kept replays, newest first, one line each (when, the mode, who played, how it
// ended), in a list that scrolls like the lobby's rooms. Pressing a line plays that replay;
// its STATS button goes straight to the statistics of the whole match. A replay that this
// game cannot play (another version, other data) says why on its line and is not started; a
// damaged file is left out of the list (the store logs it).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "replay/ReplayStore.h"

namespace rp {

class MenuScreens;
class Object;
class ScrollingStack;
class Text;

// One line of the list, as shown.
struct MatchesLine {
  std::string when;     // "30 DEC 21:45" (local time)
  std::string mode;     // "SINGLES"
  std::string players;  // who played, or why the replay cannot be played
  std::string result;   // "Red wins 1-0 (21-15)"
  bool playable = true;
  bool hasStats = true;  // a match (the drills keep no statistics)
};
MatchesLine MakeMatchesLine(const Replay& replay);

class MatchesScreen : public Component {
 public:
  // The menu opens on MATCHES when it loads (back from a replay).
  static inline bool openOnLoad = false;
  static constexpr const char* kScreen = "MatchesScreen";
  static constexpr std::size_t kShown = 7;

  MenuScreens* screens = nullptr;
  ScrollingStack* list = nullptr;
  Object* container = nullptr;
  Text* caption = nullptr;
  Text* status = nullptr;
  Object* back = nullptr;

  const std::vector<KeptReplay>& kept() const { return kept_; }
  // Reads the kept replays afresh and lists them.
  void Refresh();
  // What the line's press does: plays it (stats: to its end, the statistics shown), or says
  // why it cannot.
  void Open(std::size_t index, bool stats);

  void OnEnable() override;

 private:
  std::vector<KeptReplay> kept_;
  std::vector<Object*> lines_;
};

// On an object that is active from the start: the menu opens on MATCHES when it loads back
// from a replay.
class OpenMatchesOnLoad : public Component {
 public:
  MenuScreens* screens = nullptr;
  void OnStart() override;
};

}  // namespace rp
