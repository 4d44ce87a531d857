/*
 * Turns SDL events into selection, hover, press and click calls on the elements of the active
 * canvases. HandleEvent offers an event to Captured first, then routes it to the pointer,
 * navigation or text methods, which tests can also call directly. Pointer methods find their
 * receiver with Raycast, and a press stays in presses_ until its up, so drags and the release go
 * to the element that was pressed. Callbacks may hide elements or move the focus, which comes back
 * in through Forget or SetSelected; state is therefore stored before a callback runs and checked
 * again after it.
 */
#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

namespace rp {
namespace {

EventSystem* gCurrent = nullptr;

// Left stick as a d-pad: a step when it passes 0.6 of its range, re-armed below 0.3.
constexpr float kStickPress = 0.6f;
constexpr float kStickRelease = 0.3f;
// A trigger or stick a rebinding takes: pushed past half way, let go under a quarter (raw).
constexpr int kAxisPushed = 16384;
constexpr int kAxisLetGo = 8192;

glm::vec2 DirectionVector(NavDirection d) {
  switch (d) {
    case NavDirection::Up: return {0.0f, -1.0f};  // pixels grow downward
    case NavDirection::Down: return {0.0f, 1.0f};
    case NavDirection::Left: return {-1.0f, 0.0f};
    case NavDirection::Right: return {1.0f, 0.0f};
  }
  // Reached only by a value outside the enum; the zero vector makes every distance along it 0, so
  // FindNeighbour finds nothing.
  return {0.0f, 0.0f};
}

// Climbs from the hit object towards the canvas and returns the first enabled component that
// handles pointers, so a press on a child reaches the element that contains it.
UiBehaviour* PointerHandlerFrom(Object* hit, Object* canvasObject) {
  for (Object* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components())
      if (auto* ui = dynamic_cast<UiBehaviour*>(c.get()); ui && ui->handlesPointer() && ui->isActiveAndEnabled())
        return ui;
    // Checked after the components, so the canvas's own object may still handle the pointer but
    // nothing above it can.
    if (o == canvasObject) break;
  }
  return nullptr;
}

}  // namespace

// Systems nest: the newest is current, and destroying it brings back the one before.
EventSystem::EventSystem() : previous_(gCurrent) { gCurrent = this; }

EventSystem::~EventSystem() {
  if (gCurrent == this) gCurrent = previous_;
}

EventSystem* EventSystem::current() { return gCurrent; }

Object* EventSystem::selectedObject() const { return selected_ ? &selected_->object() : nullptr; }

bool EventSystem::SetSelected(Selectable* next) {
  if (next && !next->CanSelect()) return false;
  // Selecting the same element again succeeds without any callback.
  if (next == selected_) return true;
  Selectable* old = selected_;
  // Set before OnDeselect runs, so code called from there already sees the new selection and may
  // change it again.
  selected_ = next;
  if (old) old->OnDeselect();
  // OnDeselect may have hidden next or selected something else; then next must not be told it has
  // the focus.
  if (next && selected_ == next) next->OnSelect();
  // Passes selected_ rather than next, so listeners hear what is selected after the callbacks.
  onSelectionChanged.Invoke(selected_);
  return true;
}

bool EventSystem::SetSelected(Object* object) {
  return SetSelected(object ? object->GetComponent<Selectable>() : static_cast<Selectable*>(nullptr));
}

// Walks the drawing order backwards, canvases and then nodes, so what is drawn last is hit first
// and children come before their parents.
std::optional<EventSystem::Hit> EventSystem::Raycast(glm::vec2 pixel) const {
  const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const std::vector<UiNode> nodes = (*c)->CollectNodes();
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
      bool target = false;
      for (const auto& comp : n->object->components())
        if (auto* ui = dynamic_cast<UiBehaviour*>(comp.get()); ui && ui->isActiveAndEnabled() && ui->raycastTarget())
          target = true;
      if (!target || !n->ContainsPixel(pixel)) continue;
      // The first target under the point ends the search even when no handler is found for it: a
      // bare panel blocks what lies behind it. That differs from nullopt, which means nothing was
      // hit.
      return Hit{n->object, PointerHandlerFrom(n->object, &(*c)->object())};
    }
  }
  return std::nullopt;
}

PointerEvent EventSystem::MakeEvent(PointerId pointer, glm::vec2 pixel, bool touch,
                                    const UiBehaviour* receiver) const {
  PointerEvent e;
  e.pointer = pointer;
  e.pixel = pixel;
  e.touch = touch;
  // Without a receiver, local keeps its default; ReleaseAllPointers relies on this.
  if (receiver) e.local = receiver->node().PixelToLocal(pixel);
  return e;
}

void EventSystem::SetHovered(UiBehaviour* next) {
  if (next == hovered_) return;
  UiBehaviour* old = hovered_;
  hovered_ = next;
  if (old) old->OnPointerExit();
  // The exit callback may disable next, and Forget then clears hovered_, so the enter is sent only
  // if next is still the hovered element.
  if (next && hovered_ == next) next->OnPointerEnter();
}

void EventSystem::RefreshHover() {
  if (!mousePixel_) return SetHovered(nullptr);
  // An open list lies above everything else, so elements covered by it must not light up.
  if (selected_ && selected_->popupOpen() && selected_->PopupContains(*mousePixel_)) return SetHovered(nullptr);
  const auto hit = Raycast(*mousePixel_);
  SetHovered(hit ? hit->handler : nullptr);
}

void EventSystem::PointerDown(PointerId pointer, glm::vec2 pixel, bool touch) {
  focusKeysInUse_ = false;
  if (pointer == kMousePointer) {
    mousePixel_ = pixel;
    RefreshHover();
  }
  if (presses_.contains(pointer)) return;  // a second down without an up: keep the first

  if (selected_ && selected_->popupOpen()) {
    Selectable* owner = selected_;
    if (owner->PopupContains(pixel)) {
      // Stored before the callback, so that Forget can still remove the press if the callback
      // hides the owner.
      presses_[pointer] = Press{nullptr, owner, touch, pixel};
      owner->PopupPointerDown(pixel);
    } else {
      // A press outside an open list only closes it.
      presses_[pointer] = Press{nullptr, nullptr, touch, pixel};
      owner->ClosePopup();
    }
    return;
  }

  const auto hit = Raycast(pixel);
  UiBehaviour* handler = hit ? hit->handler : nullptr;
  presses_[pointer] = Press{handler, nullptr, touch, pixel};
  if (!handler) {
    // The cast picks an overload, since a bare nullptr would fit both versions of SetSelected.
    SetSelected(static_cast<Selectable*>(nullptr));  // a press on nothing (or a bare panel) drops the focus
    return;
  }
  // A handler that is not a Selectable leaves the focus where it is; a Selectable that cannot take
  // it clears the selection.
  if (auto* selectable = dynamic_cast<Selectable*>(handler))
    SetSelected(selectable->CanSelect() ? selectable : nullptr);
  // Selecting can hide things (a field's end-of-edit callback); deliver only if still there.
  if (presses_.contains(pointer) && presses_[pointer].target == handler)
    handler->OnPointerDown(MakeEvent(pointer, pixel, touch, handler));
}

void EventSystem::PointerMove(PointerId pointer, glm::vec2 pixel, bool touch) {
  if (pointer == kMousePointer) {
    mousePixel_ = pixel;
    RefreshHover();
    if (selected_ && selected_->popupOpen()) selected_->PopupPointerMove(pixel);
  }
  const auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  // Copied because the drag callback may hide the target, and Forget then erases the entry that
  // the iterator points to.
  const glm::vec2 downAt = it->second.downAt;
  if (UiBehaviour* target = it->second.target) target->OnPointerDrag(MakeEvent(pointer, pixel, touch, target));
  // Fires for presses without a target too, so a drag that began on a bare panel is still
  // reported.
  onDrag.Invoke(downAt, pixel, touch);
}

void EventSystem::Scroll(float lines) {
  if (mousePixel_ && lines != 0.0f) onScroll.Invoke(*mousePixel_, lines);
}

void EventSystem::PointerUp(PointerId pointer, glm::vec2 pixel, bool touch) {
  if (pointer == kMousePointer) mousePixel_ = pixel;
  const auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  // Copied and erased before any callback, so the pointer already counts as up when element code
  // runs and no iterator has to outlive it.
  const Press press = it->second;
  presses_.erase(it);

  if (press.popup) {
    // The list may have closed or lost the focus since the press; its up is then dropped.
    if (press.popup == selected_ && press.popup->popupOpen()) press.popup->PopupPointerUp(pixel);
  } else if (UiBehaviour* target = press.target) {
    const PointerEvent e = MakeEvent(pointer, pixel, touch, target);
    target->OnPointerUp(e);
    // The up may have hidden the target (Forget clears hover, presses and selection).
    if (target->isActiveAndEnabled()) {
      // A click needs the release over the same handler as the press. Press a button, slide off
      // and let go: it gets OnPointerUp but no OnPointerClick.
      const auto hit = Raycast(pixel);
      if (hit && hit->handler == target) {
        // Listeners hear of the activation before the element acts on it, and since they may hide
        // the element, it is checked once more before the click.
        if (auto* s = dynamic_cast<Selectable*>(target); s && s->CanSelect()) onActivated.Invoke(*s);
        if (target->isActiveAndEnabled()) target->OnPointerClick(e);
      }
    }
  }
  // Done last, because the click may have changed what lies under the mouse.
  if (pointer == kMousePointer) RefreshHover();
}

void EventSystem::ReleaseAllPointers() {
  // Starts again from begin() each round, since a callback may remove other presses through
  // Forget.
  while (!presses_.empty()) {
    const auto it = presses_.begin();
    const PointerId pointer = it->first;
    const Press press = it->second;
    presses_.erase(it);
    // The up is sent at (-1, -1), off the screen, and no click follows, so losing the window's
    // focus lets a button go without triggering it.
    if (press.target) press.target->OnPointerUp(MakeEvent(pointer, glm::vec2(-1.0f), press.touch, nullptr));
  }
  mousePixel_.reset();
  SetHovered(nullptr);
}

std::vector<Selectable*> EventSystem::SelectableElements() const {
  std::vector<Selectable*> out;
  for (Canvas* canvas : Canvas::ActiveCanvases())
    for (const UiNode& n : canvas->CollectNodes())
      for (Selectable* s : n.object->GetComponents<Selectable>())
        if (s->CanSelect()) out.push_back(s);
  return out;
}

// Compares element centres in screen pixels, so it works across canvases with different scales.
Selectable* EventSystem::FindNeighbour(const Selectable& from, NavDirection direction) const {
  const glm::vec2 dir = DirectionVector(direction);
  const glm::vec2 start = from.node().PixelCenter();
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : SelectableElements()) {
    if (s == &from || !s->navigable) continue;
    const glm::vec2 v = s->node().PixelCenter() - start;
    const float along = glm::dot(v, dir);
    // Also rules out a centre equal to the start, which would make the division below 0 / 0.
    if (along <= 0.5f) continue;  // not that way
    // Favour elements straight ahead and near: along / distance squared.
    const float score = along / glm::dot(v, v);
    // Going right, an element 100 pixels straight ahead scores 100 / 10000 = 0.01, one 60 ahead
    // and 80 down scores 60 / 10000 = 0.006, and one 60 ahead and 20 down wins with 60 / 4000 =
    // 0.015. On equal scores the first in drawing order stays.
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void EventSystem::Navigate(NavDirection direction) {
  focusKeysInUse_ = true;
  // The selected element gets the step first; an open drop-down uses it to move its highlight.
  if (selected_ && selected_->OnMove(direction)) return;
  if (selected_ && selected_->capturesText() && (direction == NavDirection::Left || direction == NavDirection::Right))
    return;  // left and right belong to the text being typed
  // With nothing selected the arrows do nothing: in a match they steer the player, and a
  // menu that wants keyboard focus selects its first element itself.
  if (!selected_) return;
  if (Selectable* next = FindNeighbour(*selected_, direction)) SetSelected(next);
}

void EventSystem::NavigateNext(bool backwards) {
  focusKeysInUse_ = true;
  if (selected_ && selected_->popupOpen()) return;
  std::vector<Selectable*> all = SelectableElements();
  std::erase_if(all, [](Selectable* s) { return !s->navigable; });
  if (all.empty()) return;
  // Reading order on screen: rows top to bottom (within 4 pixels), then left to right.
  std::vector<std::pair<glm::vec2, Selectable*>> placed;
  for (Selectable* s : all) placed.emplace_back(s->node().PixelCenter(), s);
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    if (std::abs(a.first.y - b.first.y) > 4.0f) return a.first.y < b.first.y;
    return a.first.x < b.first.x;
  });
  const auto at = std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p.second == selected_; });
  const int n = static_cast<int>(placed.size());
  // With nothing selected, or a selection that is not navigable, Tab starts at the first element
  // and Shift+Tab at the last.
  int index = 0;
  if (at != placed.end()) {
    const int i = static_cast<int>(at - placed.begin());
    // Wraps at both ends. With n = 3, back from 0 gives (-1 + 3) % 3 = 2, and on from 2 gives 3 %
    // 3 = 0. Adding n is needed because % keeps the minus sign.
    index = ((backwards ? i - 1 : i + 1) % n + n) % n;
  } else if (backwards) {
    index = n - 1;
  }
  SetSelected(placed[index].second);
}

void EventSystem::Submit() {
  focusKeysInUse_ = true;
  if (!selected_ || !selected_->CanSelect()) return;
  Selectable* target = selected_;
  onActivated.Invoke(*target);
  // An onActivated listener may have moved the focus or disabled the element; it is then not
  // submitted.
  if (selected_ == target && target->CanSelect()) target->OnSubmit();
}

void EventSystem::Cancel() {
  focusKeysInUse_ = true;
  if (selected_ && selected_->OnCancel()) return;
  onCancel.Invoke();
}

void EventSystem::MenuButton() { onMenu.Invoke(); }

void EventSystem::TypeText(std::string_view utf8) {
  if (selected_ && selected_->capturesText()) selected_->OnTextInput(utf8);
}

void EventSystem::Backspace() {
  if (selected_ && selected_->capturesText()) selected_->OnBackspace();
}

void EventSystem::Update() {
  if (selected_ && !selected_->CanSelect()) SetSelected(static_cast<Selectable*>(nullptr));
  // Skipped while any pointer is down, so a UI that moves under a still mouse does not change the
  // hover in mid-press.
  if (mousePixel_ && presses_.empty()) RefreshHover();
}

void EventSystem::Forget(const UiBehaviour& element) {
  // Later moves and the up of these pointers then find no press and do nothing to the element.
  std::erase_if(presses_, [&](const auto& p) { return p.second.target == &element || p.second.popup == &element; });
  if (hovered_ == &element) hovered_ = nullptr;
  // No OnDeselect: the element is going away (possibly with its whole scene), and its
  // callbacks must not run into objects that are being torn down.
  if (selected_ == &element) {
    selected_ = nullptr;
    onSelectionChanged.Invoke(nullptr);
  }
}

glm::vec2 EventSystem::FingerPixel(float x, float y) const {
  // Fingers report fractions of the window.
  return glm::vec2(x, y) * glm::vec2(Canvas::screenSize());
}

void EventSystem::StickNavigation(SDL_JoystickID pad, int axis, float value) {
  glm::ivec2& held = stickHeld_[pad];
  int& h = axis == SDL_CONTROLLER_AXIS_LEFTX ? held.x : held.y;
  // One push gives one step: 0.7 steps, 0.5 and then 0.65 do nothing because h is still set, 0.2
  // re-arms, and the next 0.65 steps again. Holding the stick does not repeat.
  if (std::abs(value) < kStickRelease) {
    h = 0;
    return;
  }
  if (h != 0 || std::abs(value) < kStickPress) return;
  h = value > 0 ? 1 : -1;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    Navigate(h > 0 ? NavDirection::Right : NavDirection::Left);
  else
    Navigate(h > 0 ? NavDirection::Down : NavDirection::Up);  // SDL's stick y grows downward
}

// A second call replaces a handler that is still waiting.
void EventSystem::CaptureNextPress(std::function<void(const CapturedPress&)> onPress) { capture_ = std::move(onPress); }

// Returns true when the event is used up and must not reach the normal handling in HandleEvent.
bool EventSystem::Captured(const SDL_Event& e) {
  // Comes before the capture_ test because the press has already ended the capture by the time its
  // release arrives.
  if (e.type == SDL_MOUSEBUTTONUP && e.button.which != SDL_TOUCH_MOUSEID && (capturedMouse_ & (1u << e.button.button))) {
    capturedMouse_ &= ~(1u << e.button.button);
    return true;
  }
  // Axes are followed even while nothing is being captured, so a stick already held over when a
  // capture starts is not taken for a new press.
  int newlyPushed = 0;
  if (e.type == SDL_CONTROLLERAXISMOTION) {
    // Half way counts as pushed, a quarter as let go, so a shaky stick is read once.
    int& pushed = axisPushed_[{e.caxis.which, e.caxis.axis}];
    const int value = e.caxis.value;
    const int was = pushed;
    if (std::abs(value) < kAxisLetGo) pushed = 0;
    else if (std::abs(value) >= kAxisPushed) pushed = value < 0 ? -1 : 1;
    // Only a push from rest counts. Raw 20000 is new, falling to 10000 and rising again is not,
    // and after 8000 the next push past 16384 is new once more.
    if (was == 0) newlyPushed = pushed;
  }
  if (!capture_) return false;
  CapturedPress press;
  if (e.type == SDL_CONTROLLERAXISMOTION) {
    // Swallowed all the same, or the stick would move the focus during a capture.
    if (newlyPushed == 0) return true;  // the stick on its way, not a press
    press.pad = true;
    press.button = IsTriggerAxis(e.caxis.axis) ? PadButton{true, e.caxis.axis}
                                               : StickDirection(e.caxis.axis, newlyPushed);
  } else if (e.type == SDL_MOUSEBUTTONDOWN) {
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button < 1 || e.button.button > kMouseButtons) return false;
    if (e.button.button == SDL_BUTTON_LEFT) {
      // SDL gives window points while Raycast expects pixels, hence the scale.
      const std::optional<Hit> hit = Raycast(glm::vec2(e.button.x, e.button.y) * pointScale_);
      if (hit && hit->handler) return false;  // a click on the screen's own buttons
    }
    capturedMouse_ |= 1u << e.button.button;
    press.key = kFirstMouseKey + e.button.button;
  } else if (e.type == SDL_KEYDOWN) {
    // A repeat comes from a key that was already down, so it is swallowed without ending the
    // capture.
    if (e.key.repeat != 0) return true;
    // Escape is recognised by its symbol, but the key is reported by its place on the keyboard.
    // The key is filled in even when cancelled is set, so a handler has to look at cancelled
    // first.
    press.cancelled = e.key.keysym.sym == SDLK_ESCAPE;
    press.key = KeyCode(e.key.keysym.scancode);
  } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    press.pad = true;
    press.cancelled = e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK;
    press.button = PadButton{false, int(e.cbutton.button)};
  } else if (e.type == SDL_TEXTINPUT || e.type == SDL_KEYUP || e.type == SDL_CONTROLLERBUTTONUP) {
    return true;  // the rest of a press being captured
  } else {
    return false;
  }
  // Cleared first: the handler may ask for the next press at once.
  auto onPress = std::move(capture_);
  // A moved-from std::function may still hold something, so it is emptied explicitly; capturing()
  // depends on that.
  capture_ = nullptr;
  onPress(press);
  return true;
}

void EventSystem::HandleEvent(const SDL_Event& e) {
  if (Captured(e)) return;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // SDL also sends mouse events made from touches. They are dropped here and below because the
      // finger events already carry them, and a tap would otherwise count twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        PointerMove(kMousePointer, glm::vec2(e.motion.x, e.motion.y) * pointScale_);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID)
        Scroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        PointerDown(kMousePointer, glm::vec2(e.button.x, e.button.y) * pointScale_);
      else
        PointerUp(kMousePointer, glm::vec2(e.button.x, e.button.y) * pointScale_);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of a mouse press
      const PointerId id = static_cast<PointerId>(e.tfinger.fingerId);
      const glm::vec2 p = FingerPixel(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) PointerDown(id, p, true);
      if (e.type == SDL_FINGERMOTION) PointerMove(id, p, true);
      if (e.type == SDL_FINGERUP) PointerUp(id, p, true);
      break;
    }
    case SDL_KEYDOWN: {
      // Enter and Escape ignore key repeat, so holding them acts once; arrows, Tab and Backspace
      // keep going while held.
      const bool repeat = e.key.repeat != 0;
      switch (e.key.keysym.sym) {
        case SDLK_UP: Navigate(NavDirection::Up); break;
        case SDLK_DOWN: Navigate(NavDirection::Down); break;
        case SDLK_LEFT: Navigate(NavDirection::Left); break;
        case SDLK_RIGHT: Navigate(NavDirection::Right); break;
        case SDLK_TAB: NavigateNext((e.key.keysym.mod & KMOD_SHIFT) != 0); break;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
          if (!repeat) Submit();
          break;
        case SDLK_ESCAPE:
          if (!repeat) {
            Cancel();
            MenuButton();
          }
          break;
        case SDLK_BACKSPACE: Backspace(); break;
        case SDLK_v:
          // Paste into a field; the text is cleaned like typing (line breaks dropped).
          if ((e.key.keysym.mod & KMOD_CTRL) != 0 && wantsTextInput() && SDL_HasClipboardText()) {
            // SDL allocates this copy, so it is released with SDL_free, and only after TypeText
            // has finished with the view of it.
            char* clip = SDL_GetClipboardText();
            if (clip) TypeText(clip);
            SDL_free(clip);
          }
          break;
        default: break;
      }
      break;
    }
    case SDL_TEXTINPUT: TypeText(e.text.text); break;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Navigate(NavDirection::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Navigate(NavDirection::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Navigate(NavDirection::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Navigate(NavDirection::Right); break;
        case SDL_CONTROLLER_BUTTON_A: Submit(); break;
        case SDL_CONTROLLER_BUTTON_B: Cancel(); break;
        case SDL_CONTROLLER_BUTTON_START: MenuButton(); break;
        default: break;
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        StickNavigation(e.caxis.which, e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Drops what the pad was holding, so a stick held over when it was unplugged leaves no
      // direction behind.
      stickHeld_.erase(e.cdevice.which);
      std::erase_if(axisPushed_, [&](const auto& entry) { return entry.first.first == e.cdevice.which; });
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllPointers();
      // Leaving the window ends only the hover; presses stay, so a drag can go on outside and
      // still get its up.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        mousePixel_.reset();
        SetHovered(nullptr);
      }
      break;
    default: break;
  }
}

}  // namespace rp
