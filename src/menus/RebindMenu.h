#pragma once
// The CHANGE CONTROLS screen: choose whose controls (keyboard player 1 or 2, or pad 1 to 4)
// and which action, press CHANGE, then the new input: a key or mouse button for a keyboard
// player; a pad button, a trigger or a stick pushed one way for a pad. An input another action
// holds is named, and pressing CHANGE again swaps the two; any other choice keeps things as
// they were. RESET TO DEFAULTS brings back the game's own bindings. Every change is in force
// at once and written to <config folder>/input.toml, so the file and the screen agree.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/input/Rebinding.h"

namespace rp {

class InputSystem;
class Text;
struct CapturedPress;

class RebindMenu : public Component {
 public:
  static constexpr int kDevices = 6;  // keyboard player 1, 2; pads 1..4

  Text* deviceText = nullptr;
  Text* actionText = nullptr;
  Text* changeText = nullptr;
  Text* statusText = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void NextDevice();
  void NextAction();
  // Waits for the new input, or confirms the swap it offered.
  void Change();
  void ResetToDefaults();

  int device() const { return device_; }
  BindingSlot slot() const;
  bool waiting() const { return waiting_; }

  static std::string DeviceCaption(int device);
  static std::string SlotCaption(const BindingSlot& slot);

 private:
  struct Offer {
    BindingSlot slot;
    bool pad = false;
    KeyCode key = 0;
    PadButton button;
    BindingSlot holder;
  };

  bool keyboard() const { return device_ < 2; }
  InputSystem* input() const;
  void OnPress(const CapturedPress& press);
  void Apply(const Offer& change);
  void Show();
  std::string InputCaption(const BindingSlot& slot) const;

  int device_ = 0;
  int slotIndex_ = 4;  // CLEAR
  bool waiting_ = false;
  std::optional<Offer> offer_;
  std::string status_;
};

}  // namespace rp
