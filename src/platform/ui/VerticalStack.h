#pragma once
// Lays out its object's children top to bottom, for lists whose entries are made while the
// game runs (the lobby's rooms, a room's players). Runs each frame, before drawing.
#include "platform/core/Component.h"

namespace rp {

class VerticalStack : public Component {
 public:
  float top = 0.0f;   // y of the first child's centre, reference units from the anchor
  float step = 50.0f;  // reference units between children

  void OnFrame() override;
};

}  // namespace rp
