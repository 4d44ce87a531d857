#pragma once
// Base of every UI component: how it paints itself and how it takes pointers.
//
// Hit testing walks the UI from the top: the first element whose rectangle holds the point
// and that is a raycast target takes the pointer; the event then goes to the first
// component on that object or its ancestors that handles pointers (so a press on a
// button's label reaches the button). A raycast target that handles nothing (a panel)
// swallows the press.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"

namespace rp {

using PointerId = std::int64_t;
inline constexpr PointerId kMousePointer = INT64_MIN;

struct PointerEvent {
  PointerId pointer = kMousePointer;
  glm::vec2 pixel{0.0f};  // screen pixels, y down
  glm::vec2 local{0.0f};  // in the receiving element's frame (reference units, y up)
  bool touch = false;
};

class UiBehaviour : public Component {
 public:
  // Also drops any reference the event system holds, whatever the path to destruction.
  ~UiBehaviour() override;

  // Adds this element's shapes, in the element's frame (node.pixelFrame).
  virtual void Paint(UiDrawList&, const UiNode&) {}
  virtual bool raycastTarget() const { return false; }
  virtual bool handlesPointer() const { return false; }

  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // A press and release on the same element.
  virtual void OnPointerClick(const PointerEvent&) {}

  // Tells the event system first (selection, hover and pointer captures), then OnUiDisable.
  void OnDisable() final;
  virtual void OnUiDisable() {}

  // The element laid out on the current screen.
  UiNode node() const;
};

}  // namespace rp
