#pragma once
// A list of callbacks that a widget fires (a button's onClick, a drop-down's
// onValueChanged). Listeners may add or remove listeners, hide the widget or destroy
// objects while being called: the list is copied before calling.
#include <functional>
#include <utility>
#include <vector>

namespace rp {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Listener> copy = listeners_;
    for (const auto& listener : copy) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace rp
