/*
 * Holds a list of strings with one chosen index, and opens a temporary list from which another can
 * be picked. Keys and pointer move highlight_, which becomes the value only through Choose, so
 * closing the list any other way changes nothing. Hit tests and painting both take their rows from
 * ItemRect, so they agree on where an entry is. While the list is open, pointer input arrives
 * through the Popup methods, which the event system calls on its selected element.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <utility>

namespace rp {
namespace {
constexpr float kListGap = 6.0f;  // reference units between the drop-down and its list
}

// An empty list also gives 0, so check options_ before using the result as an index.
int Dropdown::Clamp(int index) const {
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  value_ = Clamp(value_);
  highlight_ = Clamp(highlight_);
  if (options_.empty()) ClosePopup();
}

void Dropdown::SetValue(int index) {
  // Comparing after clamping keeps out-of-range requests quiet: with three entries and value 2,
  // SetValue(9) becomes 2 and fires nothing.
  const int next = Clamp(index);
  if (next == value_) return;
  value_ = next;
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) { value_ = Clamp(index); }

void Dropdown::Open() {
  if (!CanSelect() || options_.empty()) return;
  // The event system sends pop-up input only to its selected element, so the drop-down needs the
  // selection while its list is open.
  Select();
  open_ = true;
  highlight_ = value_;
  pressedItem_ = -1;
}

void Dropdown::ClosePopup() {
  open_ = false;
  pressedItem_ = -1;
}

void Dropdown::Choose(int index) {
  // Closing first lets an onValueChanged callback replace the options or reopen the list without
  // being undone here.
  ClosePopup();
  SetValue(index);
}

bool Dropdown::OpensUpward(const UiNode& node) const {
  // Lowest point of the list on screen (pixels grow downward) against the screen's height.
  const float h = node.rect.height();
  // The element frame has y up, so the list runs toward smaller y: five entries of height 40 end 6
  // + 200 = 206 units below the box.
  const float listBottom = node.rect.min.y - kListGap - h * static_cast<float>(options_.size());
  const UiRect list{{node.rect.min.x, listBottom}, {node.rect.max.x, node.rect.min.y}};
  return ui2d::Bounds(node.pixelFrame, list).max.y > static_cast<float>(Canvas::screenSize().y) + 0.5f;
}

UiRect Dropdown::ItemRect(int index) const {
  const UiNode n = node();
  const float h = n.rect.height();
  const float i = static_cast<float>(index);
  // Entry 0 is next to the box either way. With height 40, entry 2 covers 86 to 126 units from the
  // box, above or below.
  if (OpensUpward(n)) {
    const float y0 = n.rect.max.y + kListGap + h * i;
    return UiRect{{n.rect.min.x, y0}, {n.rect.max.x, y0 + h}};
  }
  const float y1 = n.rect.min.y - kListGap - h * i;
  return UiRect{{n.rect.min.x, y1 - h}, {n.rect.max.x, y1}};
}

int Dropdown::ItemAtPixel(glm::vec2 pixel) const {
  if (!open_) return -1;
  const glm::vec2 local = node().PixelToLocal(pixel);
  for (int i = 0; i < static_cast<int>(options_.size()); ++i)
    if (ItemRect(i).Contains(local)) return i;
  return -1;
}

bool Dropdown::PopupContains(glm::vec2 pixel) const { return ItemAtPixel(pixel) >= 0; }

void Dropdown::PopupPointerMove(glm::vec2 pixel) {
  const int item = ItemAtPixel(pixel);
  if (item >= 0) highlight_ = item;
}

void Dropdown::PopupPointerDown(glm::vec2 pixel) {
  pressedItem_ = ItemAtPixel(pixel);
  if (pressedItem_ >= 0) highlight_ = pressedItem_;
}

void Dropdown::PopupPointerUp(glm::vec2 pixel) {
  const int item = ItemAtPixel(pixel);
  // Press and release must meet on the same entry; sliding to another chooses nothing and leaves
  // the list open.
  if (item >= 0 && item == pressedItem_) Choose(item);
  pressedItem_ = -1;
}

// A press on the box while the list is open counts as outside the list: the event system closes it
// and sends no click, so the release does not reopen it.
void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!CanSelect()) return;
  if (open_)
    ClosePopup();
  else
    Open();
}

void Dropdown::OnSubmit() {
  if (!CanSelect()) return;
  if (open_) {
    Choose(highlight_);
  } else {
    FlashPressed();
    Open();
  }
}

bool Dropdown::OnCancel() {
  if (!open_) return false;
  ClosePopup();
  return true;
}

bool Dropdown::OnMove(NavDirection direction) {
  if (!open_) return false;
  if (direction == NavDirection::Up) highlight_ = Clamp(highlight_ - 1);
  if (direction == NavDirection::Down) highlight_ = Clamp(highlight_ + 1);
  return true;  // left and right do nothing while the list is open, and never leave it
}

void Dropdown::Paint(UiDrawList& list, const UiNode& node) {
  PaintBackground(list, node);
  const UiRect& r = node.rect;
  // The arrow takes at most 30% of the width: 40 units in a 200x40 box, 30 in a 100x40 one.
  const float arrowZone = std::min(r.height(), r.width() * 0.3f);
  UiRect caption = r;
  caption.min.x += theme::kPadding;
  caption.max.x -= arrowZone;
  if (!options_.empty())
    list.AddText(node.pixelFrame, caption, options_[value_], fontSize,
                 interactable() ? theme::kText : theme::kTextDisabled, TextAlignment::MiddleLeft);
  // Chevron: points down when closed, up when open.
  const glm::vec2 c{r.max.x - arrowZone * 0.5f, r.center().y};
  const float s = std::min(arrowZone, r.height()) * 0.16f;
  const float flip = open_ ? -1.0f : 1.0f;
  list.AddPolygon(node.pixelFrame, {c + glm::vec2(-s, 0.5f * s * flip), c + glm::vec2(s, 0.5f * s * flip),
                                    c + glm::vec2(0.0f, -0.6f * s * flip)},
                  theme::kAccent);
}

void Dropdown::PaintPopup(UiDrawList& list) {
  if (!open_ || options_.empty()) return;
  const UiNode n = node();
  const int count = static_cast<int>(options_.size());
  // Growing from entry 0 over the others gives the right background whether the list runs up or
  // down.
  UiRect whole = ItemRect(0);
  for (int i = 1; i < count; ++i) {
    const UiRect item = ItemRect(i);
    whole.min = glm::min(whole.min, item.min);
    whole.max = glm::max(whole.max, item.max);
  }
  list.AddRect(n.pixelFrame, whole, theme::kListBackground, rounding);
  list.AddRect(n.pixelFrame, whole, theme::kPanelBorder, rounding, 2.0f);
  for (int i = 0; i < count; ++i) {
    const UiRect item = ItemRect(i);
    if (i == highlight_) {
      UiRect inner = item;
      inner.min += glm::vec2(4.0f);
      inner.max -= glm::vec2(4.0f);
      list.AddRect(n.pixelFrame, inner, theme::kListHighlight, rounding * 0.7f);
    }
    if (i == value_) {
      const UiRect mark{{item.min.x + 8.0f, item.min.y + item.height() * 0.3f},
                        {item.min.x + 14.0f, item.max.y - item.height() * 0.3f}};
      list.AddRect(n.pixelFrame, mark, theme::kAccent, 3.0f);
    }
    UiRect caption = item;
    caption.min.x += theme::kPadding + 6.0f;
    list.AddText(n.pixelFrame, caption, options_[i], fontSize, theme::kText, TextAlignment::MiddleLeft);
  }
}

}  // namespace rp
