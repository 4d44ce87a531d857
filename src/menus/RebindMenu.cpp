/*
 * Runs the rebinding as a small state machine over device_, slotIndex_, waiting_ and offer_.
 * Change starts a capture and OnPress receives its result, which goes straight to Apply when the
 * input is free, or is kept in offer_ when another slot holds it, so that the next Change applies
 * it. Apply puts the new bindings into the InputSystem first and then writes them to the user's
 * file. Show redraws the texts from this state, so it comes after the state is set.
 */
#include "menus/RebindMenu.h"

#include <system_error>

#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceCodes.h"
#include "platform/input/InputSystem.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/StorePaths.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace rp {
namespace {

std::filesystem::path UserBindingsFile() { return StorePaths::configDir() / "input.toml"; }

// Changes only the ASCII letters a to z; other bytes, such as those of a UTF-8 character, pass
// through as they are.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

std::string Names(const std::vector<KeyCode>& keys) {
  std::string out;
  // The separator depends on out already holding text, so it stands between names only, and a slot
  // without keys leaves out empty and reads NONE.
  for (const KeyCode k : keys) out += (out.empty() ? "" : " / ") + Upper(KeyName(k));
  return out.empty() ? "NONE" : out;
}

// Buttons by the bindings file's own names; triggers and stick directions spelled out.
std::string PadCaption(const PadButton& b) {
  if (!b.trigger) return Upper(PadButtonName(b));
  // The trigger flag covers stick directions as well as the two triggers, so the sticks have to be
  // told apart here.
  if (!IsStickDirection(b)) return b.code == pad::kTriggerleft ? "LEFT TRIGGER" : "RIGHT TRIGGER";
  const bool left = b.code == pad::kLeftx || b.code == pad::kLefty;
  const bool across = b.code == pad::kLeftx || b.code == pad::kRightx;
  // The sign gives the direction along the axis, negative being left or up: kLefty with sign -1
  // reads "LEFT STICK UP".
  return std::string(left ? "LEFT STICK " : "RIGHT STICK ") +
         (across ? (b.sign < 0 ? "LEFT" : "RIGHT") : (b.sign < 0 ? "UP" : "DOWN"));
}

std::string Names(const std::vector<PadButton>& buttons) {
  std::string out;
  for (const PadButton& b : buttons) out += (out.empty() ? "" : " / ") + PadCaption(b);
  return out.empty() ? "NONE" : out;
}

}  // namespace

std::string RebindMenu::DeviceCaption(int device) {
  if (device < 2) return "PLAYER " + std::to_string(device + 1) + " KEYS";
  // Pads start at device 2, so device 2 is "PAD 1" and device 5 is "PAD 4".
  return "PAD " + std::to_string(device - 1);
}

std::string RebindMenu::SlotCaption(const BindingSlot& slot) {
  switch (slot.action) {
    // Move Horizontal grows toward the player's left; Move Vertical grows upward.
    case Action::MoveHorizontal: return slot.direction > 0 ? "MOVE LEFT" : "MOVE RIGHT";
    case Action::MoveVertical: return slot.direction > 0 ? "MOVE UP" : "MOVE DOWN";
    case Action::Clear: return "CLEAR";
    case Action::Drive: return "DRIVE";
    case Action::Drop: return "DROP";
    case Action::Jump: return "JUMP";
  }
  return "?";
}

BindingSlot RebindMenu::slot() const {
  // Keyboard and pad devices share player numbers: device 0 and device 2 both edit player 0's
  // slots, and keyboard() decides whether the keys or the pad inputs are meant.
  const int player = keyboard() ? device_ : device_ - 2;
  return SlotsOf(player)[std::size_t(slotIndex_)];
}

InputSystem* RebindMenu::input() const {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSubsystem<InputSystem>() : nullptr;
}

std::string RebindMenu::InputCaption(const BindingSlot& s) const {
  const InputSystem* in = input();
  if (!in) return "NONE";
  return keyboard() ? Names(KeysOf(in->bindings(), s)) : Names(PadInputsOf(in->bindings(), s));
}

void RebindMenu::Show() {
  if (deviceText) deviceText->text = "FOR: " + DeviceCaption(device_);
  if (actionText) actionText->text = "ACTION: " + SlotCaption(slot()) + " (" + InputCaption(slot()) + ")";
  if (changeText) {
    // An offer and a wait never stand together: OnPress ends the wait before it stores an offer,
    // and Change takes the offer out instead of starting a capture.
    if (offer_)
      changeText->text = "SWAP WITH " + SlotCaption(offer_->holder);
    else if (waiting_)
      changeText->text = keyboard() ? "PRESS A KEY" : "USE THE PAD";
    else
      changeText->text = "CHANGE";
  }
  if (statusText) statusText->text = status_;
}

void RebindMenu::OnEnable() {
  // A swap left unconfirmed on an earlier visit must not be applied by the first press of CHANGE
  // now. The chosen device and action stay.
  offer_.reset();
  waiting_ = false;
  status_.clear();
  Show();
}

void RebindMenu::OnDisable() {
  // The capture's callback holds this menu's pointer, so a pending one is stopped here; a capture
  // the menu did not start is left alone.
  if (waiting_)
    if (EventSystem* events = EventSystem::current()) events->StopCapture();
  waiting_ = false;
  offer_.reset();
}

void RebindMenu::NextDevice() {
  // OnPress reads slot() only when the input arrives, so the selection must not move during the
  // wait.
  if (waiting_) return;
  device_ = (device_ + 1) % kDevices;
  offer_.reset();
  status_.clear();
  Show();
}

void RebindMenu::NextAction() {
  if (waiting_) return;
  // Player 0's slot count serves every device, so slot() relies on SlotsOf giving each player the
  // same number of slots.
  slotIndex_ = (slotIndex_ + 1) % int(SlotsOf(0).size());
  offer_.reset();
  status_.clear();
  Show();
}

void RebindMenu::Change() {
  if (offer_) {
    // Copied first, because the reset destroys the stored offer.
    const Offer change = *offer_;
    offer_.reset();
    Apply(change);
    return;
  }
  EventSystem* events = EventSystem::current();
  if (!events || !input()) return;
  waiting_ = true;
  status_ = keyboard() ? "PRESS THE NEW KEY OR MOUSE BUTTON FOR " + SlotCaption(slot()) + " (ESCAPE: NO CHANGE)"
                       : "PRESS, PULL OR PUSH THE NEW PAD INPUT FOR " + SlotCaption(slot()) + " (BACK: NO CHANGE)";
  Show();
  events->CaptureNextPress([this](const CapturedPress& press) { OnPress(press); });
}

void RebindMenu::OnPress(const CapturedPress& press) {
  waiting_ = false;
  InputSystem* in = input();
  if (press.cancelled || !in) {
    status_ = "NOT CHANGED";
    Show();
    return;
  }
  // Equal values mean the wrong kind of device: a pad press while keyboard() is true, or a key
  // while it is false. Change starts a new capture, as no offer is pending, and its prompt is then
  // replaced by the reason.
  if (press.pad == keyboard()) {
    // A pad button for a keyboard player, or a key for a pad: ask again.
    Change();
    status_ = keyboard() ? "THAT WAS THE PAD: PRESS A KEY OR MOUSE BUTTON" : "THAT WAS NOT THE PAD: USE THE PAD";
    Show();
    return;
  }
  Offer change{slot(), press.pad, press.key, press.button, {}};
  const std::optional<BindingSlot> holder = press.pad ? PadButtonHolder(in->bindings(), press.button, change.slot)
                                                      : KeyHolder(in->bindings(), press.key, change.slot);
  if (holder) {
    change.holder = *holder;
    offer_ = change;
    const std::string name = press.pad ? PadCaption(press.button) : Upper(KeyName(press.key));
    // Turns the holder's player number back into a device number: pad player 0 becomes device 2,
    // shown as "PAD 1".
    status_ = name + " IS ALREADY " + SlotCaption(*holder) + " OF " +
              DeviceCaption(press.pad ? holder->player + 2 : holder->player) + ": PRESS SWAP TO SWAP THEM";
    Show();
    return;
  }
  Apply(change);
}

void RebindMenu::Apply(const Offer& change) {
  InputSystem* in = input();
  if (!in) return;
  const InputBindings bindings = change.pad ? BindPadButton(in->bindings(), change.slot, change.button)
                                            : BindKey(in->bindings(), change.slot, change.key);
  // Comes before the status line is built, since InputCaption reads the bindings in force and
  // would otherwise name the old input.
  in->SetBindings(bindings);
  const bool saved = WriteFileAtomically(UserBindingsFile(), BindingsText(bindings));
  status_ = SlotCaption(change.slot) + " IS NOW " + InputCaption(change.slot);
  if (!saved) {
    Log::Warning("Controls not saved to " + UserBindingsFile().string() + "; they last until the game ends");
    status_ += " (NOT SAVED: THE LOG SAYS WHY)";
  }
  Show();
}

void RebindMenu::ResetToDefaults() {
  if (waiting_) return;
  InputSystem* in = input();
  if (!in) return;
  offer_.reset();
  in->SetBindings(LoadInputBindings(DataPath("input.toml"), {}));
  std::error_code error;
  // A user file that does not exist is no error for remove, so resetting twice still reports
  // success.
  std::filesystem::remove(UserBindingsFile(), error);
  status_ = error ? "DEFAULTS IN USE, BUT " + UserBindingsFile().string() + " COULD NOT BE REMOVED"
                  : "THE GAME'S OWN CONTROLS ARE BACK";
  if (error) Log::Warning("Cannot remove " + UserBindingsFile().string() + ": " + error.message());
  Show();
}

}  // namespace rp
