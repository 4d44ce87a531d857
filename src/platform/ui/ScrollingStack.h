#pragma once
// A list laid out top to bottom, like VerticalStack, that shows at most `visible` of its
// children at a time and scrolls through the rest: with the mouse wheel over it, a finger
// (or the mouse) dragged up or down over it, and the keyboard or pad, whose focus it follows
// (moving the focus onto the last entry shown brings the next one in). Children outside the
// window are hidden, so they take no pointer and no focus.
#include <cstddef>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

class Object;

class ScrollingStack : public Component {
 public:
  float top = 0.0f;           // y of the first shown child's centre, reference units from the anchor
  float step = 50.0f;         // reference units between children
  std::size_t visible = 8;    // children shown at once

  std::size_t first() const { return first_; }
  std::size_t count() const { return count_; }
  // Moves the window by `entries` (positive: further down the list), within the list.
  void ScrollBy(int entries);

  void OnEnable() override;
  void OnFrame() override;

 private:
  void Listen();
  bool Contains(glm::vec2 pixel) const;

  std::size_t first_ = 0;
  std::size_t count_ = 0;
  bool listening_ = false;
  float dragCarry_ = 0.0f;  // pixels dragged not yet turned into whole entries
  glm::vec2 lastDrag_{0.0f};
  glm::vec2 dragFrom_{-1.0f};
  const Object* lastFocused_ = nullptr;
  std::shared_ptr<ScrollingStack*> self_ = std::make_shared<ScrollingStack*>(this);
};

}  // namespace rp
