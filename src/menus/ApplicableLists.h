#pragma once
// The line-up screens show only the lists that change the match about to be played, each on
// the value that match will use. Which lists apply depends on the mode chosen on the way to the
// screen (against the computer the career's own player and the strength's values are used, so
// their lists would promise a change that never comes), so it is decided each time the screen
// opens: lists that do not apply are hidden and the ones below close up, keeping their order.
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace rp {

class Dropdown;
class Object;

class ApplicableLists : public Component {
 public:
  struct Entry {
    std::vector<Object*> parts;  // caption, list and description: they move and hide together
    Dropdown* list = nullptr;
    int group = 0;                    // lists close up within their group only
    std::function<bool()> applies;    // empty: always
    std::function<int()> current;     // the index the match will use now; empty: left alone
  };
  std::vector<Entry> entries;

  void OnEnable() override;

 private:
  std::vector<std::vector<float>> homeY_;  // each entry's parts' built heights
};

// Index of a value in a list of the values the entries stand for (0 when it is none of them).
int IndexOf(int value, const std::vector<int>& values);

}  // namespace rp
