#pragma once
// Closes up a menu screen's column of buttons around entries that are hidden (the phone
// layout's missing entries, a locked difficulty): every entry below a hidden one moves up by
// one step, and the panel behind them shrinks by as much from the bottom. Runs each frame,
// before drawing, so an entry shown or hidden at any time is followed at once.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

class Object;

class MenuColumn : public Component {
 public:
  float step = 66.0f;  // reference units between stacked entries

  // An entry at its place when nothing above it is hidden (y of its centre, reference units).
  void AddEntry(Object& entry, float y);
  // The panel behind the column, with its full height and centre (reference units).
  void SetPanel(Object& panel, float height, glm::vec2 centre);

  void OnFrame() override;

 private:
  struct Entry {
    Object* object;
    float y;
  };
  std::vector<Entry> entries_;
  Object* panel_ = nullptr;
  float panelHeight_ = 0.0f;
  glm::vec2 panelCentre_{0.0f};
};

}  // namespace rp
