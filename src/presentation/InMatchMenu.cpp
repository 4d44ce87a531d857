#include "presentation/InMatchMenu.h"

#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "presentation/MatchPause.h"
#include "replay/Resimulation.h"

namespace rp {
namespace {

bool IsInside(const Object* object, const Object* root) {
  for (const Object* o = object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

bool InMatchMenu::isOpen() const { return panel && panel->activeSelf(); }

void InMatchMenu::Open() {
  if (panel) panel->SetActive(true);  // its FirstSelected takes the focus
  if (advertLayer) advertLayer->SetActive(true);
  if (pause) pause->Pause();
}

void InMatchMenu::Close() {
  if (panel) panel->SetActive(false);
  if (advertLayer) advertLayer->SetActive(false);
  if (pause) pause->Resume();
  // A click on the corner button selects it; left selected, the pad's A (a court player's
  // button) would open the menu again in the middle of a rally.
  if (EventSystem* events = EventSystem::current()) {
    Object* selected = events->selectedObject();
    if (selected && (IsInside(selected, menuButton) || IsInside(selected, panel)))
      events->SetSelected(static_cast<Selectable*>(nullptr));
  }
}

void InMatchMenu::Toggle() { isOpen() ? Close() : Open(); }

void InMatchMenu::ListenToMenuButton() {
  EventSystem* events = EventSystem::current();
  if (listening_ || !events) return;  // no UI system: only the button and direct calls
  // A match played again unseen (the instant replay's film) has no menu anyone could open;
  // the event system it would reach is the live game's.
  if (Resimulation::running) return;
  listening_ = true;
  std::weak_ptr<InMatchMenu*> link = self_;
  events->onMenu.AddListener(self_, [link] {
    if (auto self = link.lock()) ++(*self)->toggleRequests_;
  });
}

void InMatchMenu::OnStart() {
  if (panel) panel->SetActive(false);
  if (advertLayer) advertLayer->SetActive(false);
  ListenToMenuButton();
}

void InMatchMenu::OnFrame() {
  // Events arrive while the frame polls; act on them in our own frame step. Two presses in
  // one frame cancel out.
  const int requests = toggleRequests_;
  toggleRequests_ = 0;
  if (holdToggles && holdToggles()) return;
  if (requests % 2 == 1) Toggle();
}

}  // namespace rp
