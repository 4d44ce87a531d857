#pragma once
// The few SDL names the window-side platform headers mention, declared without SDL's headers
// so that game code builds with no SDL include path. Each repeats SDL's own declaration
// exactly (the .cpp files that include <SDL.h> check the sizes with static_assert).
#include <cstddef>
#include <cstdint>

union SDL_Event;
struct SDL_Window;
typedef void* SDL_GLContext;
typedef std::int32_t SDL_JoystickID;
typedef struct _SDL_GameController SDL_GameController;

namespace rp {

// SDL_NUM_SCANCODES: one slot per key scancode.
inline constexpr std::size_t kSdlScancodeCount = 512;
// SDL_CONTROLLER_BUTTON_MAX: one slot per game-controller button.
inline constexpr std::size_t kSdlPadButtonCount = 21;

}  // namespace rp
