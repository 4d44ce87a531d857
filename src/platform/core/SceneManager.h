#pragma once
// Scenes by build index. Each index maps to a builder (src/scenes/) that creates the
// scene's objects and wires their references. A load asked for during a frame takes
// effect at the end of that frame.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Scene.h"

namespace rp {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  void Register(int buildIndex, std::string name, SceneBuilder builder);
  bool Has(int buildIndex) const { return builders_.count(buildIndex) != 0; }

  // Deferred to the end of the frame. An unknown index is logged and ignored.
  void RequestLoad(int buildIndex);
  bool loadPending() const { return pending_.has_value(); }

  Scene* active() const { return active_.get(); }
  int activeIndex() const { return active_ ? active_->buildIndex() : -1; }
  // How many scenes have been loaded since the engine started.
  int loadCount() const { return loadCount_; }

  // Game-side conveniences that act on the running engine.
  static void LoadScene(int buildIndex);
  static Scene* Active();
  static int ActiveIndex();

 private:
  friend class Engine;
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  // Returns the new scene; the engine tells subsystems around the swap.
  std::optional<int> TakePending() { return std::exchange(pending_, std::nullopt); }
  void Replace(std::unique_ptr<Scene> next);
  const Entry& entry(int index) const { return builders_.at(index); }

  std::map<int, Entry> builders_;
  std::unique_ptr<Scene> active_;
  std::optional<int> pending_;
  int loadCount_ = 0;
};

}  // namespace rp
