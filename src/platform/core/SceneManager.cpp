/*
 * Keeps the table of scene builders and the single active scene, storing load requests until the
 * engine collects them; the static helpers forward to the current engine.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rp {

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  builders_[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::RequestLoad(int buildIndex) {
  if (!Has(buildIndex)) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // There is one slot, so the last request wins: asking for 1 and then 3 before the engine
  // collects it leaves 3.
  pending_ = buildIndex;
}

void SceneManager::Replace(std::unique_ptr<Scene> next) {
  active_.reset();  // the old scene's objects go before the new ones exist
  active_ = std::move(next);
  ++loadCount_;
}

void SceneManager::LoadScene(int buildIndex) {
  if (Engine* engine = Engine::Current()) engine->scenes().RequestLoad(buildIndex);
}

Scene* SceneManager::Active() {
  Engine* engine = Engine::Current();
  return engine ? engine->scenes().active() : nullptr;
}

int SceneManager::ActiveIndex() {
  Engine* engine = Engine::Current();
  // Without an engine the result is -1, the same value as with no active scene.
  return engine ? engine->scenes().activeIndex() : -1;
}

}  // namespace rp
