/*
 * Makes the current event system, if there is one, forget a component on disable and on
 * destruction, and works out its layout anew per node() call.
 */
#include "platform/ui/UiBehaviour.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace rp {

UiBehaviour::~UiBehaviour() {
  if (EventSystem* events = EventSystem::current()) events->Forget(*this);
}

void UiBehaviour::OnDisable() {
  if (EventSystem* events = EventSystem::current()) events->Forget(*this);
  OnUiDisable();
}

UiNode UiBehaviour::node() const {
  UiNode n;
  RectTransform::ResolveObject(object(), n);
  return n;
}

}  // namespace rp
