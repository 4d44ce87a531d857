#pragma once
// A list of callbacks that a widget fires (a button's onClick, a drop-down's
// onValueChanged). Listeners may add or remove listeners, hide the widget or destroy
// objects while being called: the list is copied before calling.
//
// A listener added for an owner (a weak pointer to something the owner holds) lives as long
// as the owner: once the owner has gone it is no longer called and is dropped from the list
// at the next addition. Components of a scene listening to a UI system that outlives the
// scene (the event system's presses) add their listeners so, or every scene load would leave
// dead ones behind.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rp {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back({std::move(listener), {}, false}); }
  void AddListener(std::weak_ptr<const void> owner, Listener listener) {
    std::erase_if(listeners_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    listeners_.push_back({std::move(listener), std::move(owner), true});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // The listeners held, also those whose owner has gone and that wait to be dropped.
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> copy = listeners_;
    for (const auto& entry : copy)
      if (entry.live()) entry.listener(args...);
  }

 private:
  struct Entry {
    Listener listener;
    std::weak_ptr<const void> owner;
    bool owned = false;
    bool live() const { return !owned || !owner.expired(); }
  };
  std::vector<Entry> listeners_;
};

}  // namespace rp
