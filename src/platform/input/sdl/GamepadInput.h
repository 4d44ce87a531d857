#pragma once
// Game controllers. Each pad joins the lowest free input player when it connects (so pads
// present at start join in connection order: the first is player 0); unplugging one frees
// its player, which a waiting fifth pad or the next pad to connect takes.
//
// Nothing here touches SDL until the event pump delivers an event: headless runs never
// call SDL. The first event after SDL's game-controller subsystem is up also opens the
// pads that were connected before this source existed.
#include <array>
#include <string>
#include <vector>

#include "platform/input/InputBindings.h"
#include "platform/input/InputSource.h"
#include "platform/input/sdl/SdlTypes.h"

namespace rp {

class GamepadInput : public InputSource {
 public:
  GamepadInput() = default;
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;
  ~GamepadInput() override;

  // Starts SDL's game-controller subsystem (windowed runs) and opens the pads already
  // connected; balanced on destruction. False, logged, when SDL refuses.
  bool StartControllers();

  void HandleEvent(const SDL_Event& event) override;
  void ApplyBindings(const InputBindings& bindings) override { bindings_ = bindings; }
  void Collect(FrameSample& frame) override;

  struct PadInfo {
    SDL_JoystickID id;
    int player;  // −1 while four other pads hold every input player
    std::string name;
  };
  // Open pads in connection order.
  std::vector<PadInfo> pads() const;
  // The input player of the pad with this joystick instance id; −1 if none.
  int PlayerOfPad(SDL_JoystickID id) const;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    int player = -1;
    std::string name;
    std::array<bool, kSdlPadButtonCount> wentDown{};
  };

  bool SdlReady() const;
  void OpenConnected();
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  void AssignFreePlayers();
  void Sample(Pad& pad, ActionSample& out) const;
  float Stick(const Pad& pad, int axis) const;  // axis: an SDL_GameControllerAxis
  bool Held(const Pad& pad, PadButton button) const;

  InputBindings bindings_ = InputBindings::BuiltIn();
  std::vector<Pad> pads_;
  bool scanned_ = false;
  bool startedSdl_ = false;
};

}  // namespace rp
