#include "menus/ApplicableLists.h"

#include <algorithm>
#include <map>

#include "platform/core/Object.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"

namespace rp {

int IndexOf(int value, const std::vector<int>& values) {
  const auto it = std::find(values.begin(), values.end(), value);
  return it == values.end() ? 0 : static_cast<int>(it - values.begin());
}

void ApplicableLists::OnEnable() {
  if (homeY_.size() != entries.size()) {
    homeY_.clear();
    for (const Entry& e : entries) {
      std::vector<float> ys;
      for (Object* part : e.parts) {
        const RectTransform* rect = part ? part->GetComponent<RectTransform>() : nullptr;
        ys.push_back(rect ? rect->anchoredPosition.y : 0.0f);
      }
      homeY_.push_back(std::move(ys));
    }
  }
  // The rows of a group, top to bottom as built: the n-th shown list takes the n-th row.
  std::map<int, std::vector<float>> rows;
  for (size_t i = 0; i < entries.size(); ++i)
    if (!homeY_[i].empty()) rows[entries[i].group].push_back(homeY_[i].front());
  std::map<int, size_t> used;
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry& e = entries[i];
    const bool shown = !e.applies || e.applies();
    for (Object* part : e.parts)
      if (part) part->SetActive(shown);
    if (!shown || homeY_[i].empty()) continue;
    const float row = rows[e.group][used[e.group]++];
    const float shift = row - homeY_[i].front();
    for (size_t p = 0; p < e.parts.size(); ++p)
      if (auto* rect = e.parts[p] ? e.parts[p]->GetComponent<RectTransform>() : nullptr)
        rect->anchoredPosition.y = homeY_[i][p] + shift;
    if (e.list && e.current) {
      const int options = static_cast<int>(e.list->options().size());
      const int index = std::clamp(e.current(), 0, std::max(0, options - 1));
      // Through the list's own change, so its handler writes the value shown (a stale one such
      // as the computer game's character 10 included) and its description follows.
      e.list->SetValueWithoutNotify(index);
      e.list->onValueChanged.Invoke(index);
    }
  }
}

}  // namespace rp
