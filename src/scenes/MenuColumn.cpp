/*
 * Recomputes a menu column every frame from its stored full layout, so shifts do not add up;
 * entries must be added top to bottom, since each moves by the hidden ones before it.
 */
#include "scenes/MenuColumn.h"

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace rp {

void MenuColumn::AddEntry(Object& entry, float y) { entries_.push_back({&entry, y}); }

void MenuColumn::SetPanel(Object& panel, float height, glm::vec2 centre) {
  panel_ = &panel;
  panelHeight_ = height;
  panelCentre_ = centre;
}

void MenuColumn::OnFrame() {
  int hidden = 0;
  for (const Entry& e : entries_) {
    if (e.object->destroyed() || !e.object->activeSelf()) {
      ++hidden;
      continue;
    }
    if (auto* rect = e.object->GetComponent<RectTransform>()) rect->anchoredPosition.y = e.y + float(hidden) * step;
  }
  if (!panel_) return;
  if (auto* rect = panel_->GetComponent<RectTransform>()) {
    // One hidden at step 66: height 680 becomes 614, centre -20 becomes 13, top stays 320.
    const float shrink = float(hidden) * step;
    rect->sizeDelta.y = panelHeight_ - shrink;
    rect->anchoredPosition.y = panelCentre_.y + 0.5f * shrink;  // the top edge stays put
  }
}

}  // namespace rp
