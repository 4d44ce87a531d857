#include "platform/ui/ScrollingStack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

namespace rp {
namespace {

std::vector<Object*> Entries(Object& list) {
  std::vector<Object*> out;
  for (Object* child : list.children())
    if (!child->destroyed()) out.push_back(child);
  return out;
}

}  // namespace

void ScrollingStack::OnEnable() { Listen(); }

void ScrollingStack::Listen() {
  EventSystem* events = EventSystem::current();
  if (!events || listening_) return;
  listening_ = true;
  // The event system may outlive the list: its listeners hold only a weak link to it.
  std::weak_ptr<ScrollingStack*> link = self_;
  events->onScroll.AddListener(self_, [link](glm::vec2 pixel, float lines) {
    auto self = link.lock();
    if (!self || !(*self)->object().activeInHierarchy() || !(*self)->Contains(pixel)) return;
    (*self)->ScrollBy(lines > 0.0f ? -1 : 1);
  });
  events->onDrag.AddListener(self_, [link](glm::vec2 from, glm::vec2 at, bool) {
    auto self = link.lock();
    if (!self) return;
    ScrollingStack& s = **self;
    if (!s.object().activeInHierarchy() || !s.Contains(from)) return;
    if (from != s.dragFrom_) {  // a new drag
      s.dragFrom_ = from;
      s.lastDrag_ = from;
      s.dragCarry_ = 0.0f;
    }
    UiNode node;
    const bool placed = RectTransform::ResolveObject(s.object(), node);
    const float pixelsPerEntry = std::max(1.0f, s.step * (placed ? node.pixelsPerUnit() : 1.0f));
    // Dragging up (smaller y) moves the list up: later entries come in.
    s.dragCarry_ += s.lastDrag_.y - at.y;
    s.lastDrag_ = at;
    // A hair of slack so a drag of exactly one entry's height counts as one.
    const float entries = s.dragCarry_ / pixelsPerEntry;
    const int whole = static_cast<int>(std::trunc(entries + (entries > 0.0f ? 1e-3f : -1e-3f)));
    if (whole != 0) {
      s.dragCarry_ -= static_cast<float>(whole) * pixelsPerEntry;
      s.ScrollBy(whole);
    }
  });
}

bool ScrollingStack::Contains(glm::vec2 pixel) const {
  UiNode node;
  return RectTransform::ResolveObject(object(), node) && node.ContainsPixel(pixel);
}

void ScrollingStack::ScrollBy(int entries) {
  const long last = std::max(0L, long(count_) - long(visible));
  first_ = std::size_t(std::clamp(long(first_) + entries, 0L, last));
}

void ScrollingStack::OnFrame() {
  Listen();
  const std::vector<Object*> entries = Entries(object());
  count_ = entries.size();
  // The keyboard's or pad's focus moved onto an entry at the window's edge: its neighbour
  // comes in. (Only when the focus moves, so a wheel or a drag is not undone by a focus
  // left on an entry.)
  EventSystem* events = EventSystem::current();
  const Object* focused = events ? events->selectedObject() : nullptr;
  if (focused != lastFocused_) {
    lastFocused_ = focused;
    if (!events->focusKeysInUse()) focused = nullptr;  // a pointer's press, not a key's step
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] != focused) continue;
      if (i + 1 >= first_ + visible && i + 1 < count_) first_ = i + 2 - visible;
      if (i <= first_ && i > 0) first_ = i - 1;
      if (i < first_ || i >= first_ + visible) first_ = std::min(i, first_);
    }
  }
  ScrollBy(0);  // keep the window inside a list that shrank
  float y = top;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool shown = i >= first_ && i < first_ + visible;
    if (entries[i]->activeSelf() != shown) entries[i]->SetActive(shown);
    if (!shown) continue;
    if (auto* rect = entries[i]->GetComponent<RectTransform>()) rect->anchoredPosition.y = y;
    y -= step;
  }
}

}  // namespace rp
