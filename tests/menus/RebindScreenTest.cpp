// CHANGE CONTROLS on the real menu, driven through the event pump as a person would: the new
// key works at once, a taken key is named and swapped on confirmation, the file and the
// screen agree, RESET TO DEFAULTS brings the game's own keys back.
#include <memory>

#include "menus/MenuSceneFixture.h"
#include "platform/core/DataPath.h"
#include "platform/input/ControlLabels.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Rebinding.h"
#include "platform/store/SettingsStore.h"
#include "scoring/MatchResult.h"

namespace rp::test {
namespace {

class RebindScreen : public MenuSceneFixture {
 protected:
  RebindScreen() {
    input = &engine.AddSubsystem(std::make_unique<InputSystem>());
    input->LoadBindings(DataPath("input.toml"), UserFile());
    LastMatch::toShow.reset();
  }
  std::filesystem::path UserFile() const { return StorePaths::configDir() / "input.toml"; }
  // A key pressed and let go on the keyboard, by its place (as SDL reports it); then a frame.
  void Press(SDL_Scancode code, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    pump->Dispatch(e);
    e.type = SDL_KEYUP;
    pump->Dispatch(e);
    engine.RunFrame();
  }
  void OpenRebind() {
    OpenMenu();
    Click("TitleScreen CONTROLS");
    Click("ControlsScreen CHANGE CONTROLS");
    ASSERT_EQ(screens().current(), MenuNames::kRebindScreen);
  }
  const std::vector<KeyCode>& Keys(int player, Action action) { return input->bindings().of(player, action).keys; }
  // What a fresh start reads from the files.
  InputBindings Saved() { return LoadInputBindings(DataPath("input.toml"), UserFile()); }
  static KeyCode K(const char* name) { return *KeyFromName(name); }
  static PadButton P(const char* name) { return *PadButtonFromName(name); }
  // A pad's stick or trigger moved to `value` (raw, −32768..32767); then a frame.
  void Axis(SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(value);
    pump->Dispatch(e);
    engine.RunFrame();
  }
  void MouseButton(Uint8 button, bool down, glm::vec2 at = {5, 5}) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = Sint32(at.x);
    e.button.y = Sint32(at.y);
    pump->Dispatch(e);
    engine.RunFrame();
  }
  void ChooseDevice(const char* caption) {
    for (int i = 0; i < 6 && TextOf("RebindScreen WHOSE Label") != caption; ++i) Click("RebindScreen WHOSE");
    ASSERT_EQ(TextOf("RebindScreen WHOSE Label"), caption);
  }
  void ChooseAction(const std::string& caption) {
    for (int i = 0; i < 8 && TextOf("RebindScreen ACTION Label").rfind("ACTION: " + caption + " (", 0) != 0; ++i)
      Click("RebindScreen ACTION");
    ASSERT_EQ(TextOf("RebindScreen ACTION Label").rfind("ACTION: " + caption + " (", 0), 0u)
        << TextOf("RebindScreen ACTION Label");
  }

  InputSystem* input = nullptr;
};

TEST_F(RebindScreen, ANewKeyWorksAtOnceAndIsSaved) {
  OpenRebind();
  EXPECT_EQ(TextOf("RebindScreen WHOSE Label"), "FOR: PLAYER 1 KEYS");
  EXPECT_EQ(TextOf("RebindScreen ACTION Label"), "ACTION: CLEAR (J)");
  Click("RebindScreen CHANGE");
  EXPECT_EQ(TextOf("RebindScreen CHANGE Label"), "PRESS A KEY");
  Press(SDL_SCANCODE_U, SDLK_u);
  EXPECT_EQ(Keys(0, Action::Clear), std::vector<KeyCode>{K("U")});
  EXPECT_EQ(TextOf("RebindStatus"), "CLEAR IS NOW U");
  EXPECT_EQ(TextOf("RebindScreen ACTION Label"), "ACTION: CLEAR (U)");
  EXPECT_EQ(Saved(), input->bindings()) << "the file and the screen agree";
  EXPECT_EQ(screens().current(), MenuNames::kRebindScreen) << "the key pressed nothing on the screen";

  // The game reads the new key as its Clear action; the old one does nothing now.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_U;
  pump->Dispatch(e);
  engine.RunFrame();
  EXPECT_TRUE(input->Button(0, Action::Clear));
  e.type = SDL_KEYUP;
  pump->Dispatch(e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_J;
  pump->Dispatch(e);
  engine.RunFrame();
  EXPECT_FALSE(input->Button(0, Action::Clear));
  e.type = SDL_KEYUP;
  pump->Dispatch(e);
  engine.RunFrame();

  // The CONTROLS sheet shows it too.
  Click("RebindScreen BACK");
  bool shown = false;
  for (const auto& o : scene().objects())
    if (o->name.rfind("ControlsCell", 0) == 0)
      if (auto* t = o->GetComponent<Text>(); t && t->text == "U") shown = true;
  EXPECT_TRUE(shown);
}

TEST_F(RebindScreen, ATakenKeyIsNamedAndSwappedOnlyOnConfirmation) {
  OpenRebind();
  Click("RebindScreen CHANGE");
  Press(SDL_SCANCODE_K, SDLK_k);  // player 1's DRIVE
  EXPECT_EQ(Keys(0, Action::Clear), std::vector<KeyCode>{K("J")}) << "nothing changes before the swap is confirmed";
  EXPECT_NE(TextOf("RebindStatus").find("K IS ALREADY DRIVE OF PLAYER 1 KEYS"), std::string::npos) << TextOf("RebindStatus");
  EXPECT_EQ(TextOf("RebindScreen CHANGE Label"), "SWAP WITH DRIVE");
  Click("RebindScreen CHANGE");
  EXPECT_EQ(Keys(0, Action::Clear), std::vector<KeyCode>{K("K")});
  EXPECT_EQ(Keys(0, Action::Drive), std::vector<KeyCode>{K("J")}) << "the other action keeps a key";
  EXPECT_EQ(Saved(), input->bindings());

  // Another offer turned down by choosing something else; Escape while waiting changes nothing.
  Click("RebindScreen CHANGE");
  Press(SDL_SCANCODE_L, SDLK_l);
  Click("RebindScreen ACTION");
  EXPECT_EQ(TextOf("RebindScreen CHANGE Label"), "CHANGE");
  Click("RebindScreen CHANGE");
  Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  EXPECT_EQ(TextOf("RebindStatus"), "NOT CHANGED");
  EXPECT_EQ(screens().current(), MenuNames::kRebindScreen) << "Escape did not leave the screen";
  EXPECT_EQ(Keys(0, Action::Drop), std::vector<KeyCode>{K("L")});
  EXPECT_EQ(Saved(), input->bindings());
}

TEST_F(RebindScreen, TheSecondKeyboardPlayerAndResetToDefaults) {
  const InputBindings defaults = input->bindings();
  OpenRebind();
  Click("RebindScreen WHOSE");
  EXPECT_EQ(TextOf("RebindScreen WHOSE Label"), "FOR: PLAYER 2 KEYS");
  Click("RebindScreen CHANGE");
  Press(SDL_SCANCODE_N, SDLK_n);
  EXPECT_EQ(Keys(1, Action::Clear), std::vector<KeyCode>{K("N")});
  EXPECT_EQ(Keys(0, Action::Clear), std::vector<KeyCode>{K("J")});
  ASSERT_TRUE(std::filesystem::exists(UserFile()));

  Click("RebindScreen RESET TO DEFAULTS");
  EXPECT_EQ(input->bindings(), defaults);
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
  EXPECT_EQ(Saved(), defaults);
}

// A pad player's buttons: the press comes from the pad, and swaps within that player only.
TEST_F(RebindScreen, APadButtonIsCapturedForThePadsPlayer) {
  OpenRebind();
  Click("RebindScreen WHOSE");
  Click("RebindScreen WHOSE");
  EXPECT_EQ(TextOf("RebindScreen WHOSE Label"), "FOR: PAD 1");
  const InputBindings before = input->bindings();
  Click("RebindScreen CHANGE");
  EXPECT_EQ(TextOf("RebindScreen CHANGE Label"), "USE THE PAD");
  Press(SDL_SCANCODE_U, SDLK_u);  // a key is not a pad button: asked again
  EXPECT_EQ(TextOf("RebindStatus"), "THAT WAS NOT THE PAD: USE THE PAD");
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
  pump->Dispatch(e);
  e.type = SDL_CONTROLLERBUTTONUP;
  pump->Dispatch(e);
  engine.RunFrame();
  EXPECT_EQ(input->bindings().of(0, Action::Clear).padButtons, std::vector<PadButton>{*PadButtonFromName("leftshoulder")});
  EXPECT_EQ(input->bindings().of(0, Action::Clear).keys, before.of(0, Action::Clear).keys) << "the keys stay";
  EXPECT_EQ(input->bindings().of(1, Action::Clear), before.of(1, Action::Clear));
  EXPECT_EQ(Saved(), input->bindings());
}

// Triggers and sticks count once pushed past half way from near rest; a stick direction taken
// from a movement is offered as a swap; both directions of a stick make it continuous.
TEST_F(RebindScreen, TriggersAndSticksAreCapturedPastHalfWay) {
  OpenRebind();
  ChooseDevice("FOR: PAD 1");
  EXPECT_EQ(TextOf("RebindScreen ACTION Label"), "ACTION: CLEAR (Y)");
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // held down before the wait begins
  Click("RebindScreen CHANGE");
  EXPECT_EQ(TextOf("RebindScreen CHANGE Label"), "USE THE PAD");
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 32000);        // still the same push: not a new one
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 9000);  // a trigger touched, not pulled half way
  EXPECT_TRUE(events().capturing());
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);
  EXPECT_FALSE(events().capturing());
  EXPECT_EQ(input->bindings().of(0, Action::Clear).padButtons, std::vector<PadButton>{P("righttrigger")});
  EXPECT_EQ(TextOf("RebindStatus"), "CLEAR IS NOW RIGHT TRIGGER");
  EXPECT_EQ(Saved(), input->bindings());
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);

  // The left stick pushed left for DROP: MOVE LEFT's, so a swap is offered first.
  ChooseAction("DROP");
  Click("RebindScreen CHANGE");
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -24000);
  EXPECT_EQ(TextOf("RebindStatus"), "LEFT STICK LEFT IS ALREADY MOVE LEFT OF PAD 1: PRESS SWAP TO SWAP THEM");
  EXPECT_EQ(input->bindings().of(0, Action::MoveHorizontal).padAxis, SDL_CONTROLLER_AXIS_LEFTX);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Click("RebindScreen CHANGE");
  EXPECT_EQ(input->bindings().of(0, Action::Drop).padButtons, std::vector<PadButton>{P("leftx-")});
  EXPECT_EQ(input->bindings().of(0, Action::MoveHorizontal).padPositive, (std::vector<PadButton>{P("x"), P("dpleft")}));
  EXPECT_EQ(Saved(), input->bindings());

  // The right stick for both ways across: it walks continuously, as the left one did.
  ChooseAction("MOVE LEFT");
  Click("RebindScreen CHANGE");
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, -30000);
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  EXPECT_EQ(TextOf("RebindScreen ACTION Label"), "ACTION: MOVE LEFT (RIGHT STICK LEFT)");
  ChooseAction("MOVE RIGHT");
  Click("RebindScreen CHANGE");
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);
  const ActionBinding& across = input->bindings().of(0, Action::MoveHorizontal);
  EXPECT_EQ(across.padAxis, SDL_CONTROLLER_AXIS_RIGHTX);
  EXPECT_TRUE(across.invert);
  EXPECT_EQ(TextOf("RebindScreen ACTION Label"), "ACTION: MOVE RIGHT (RIGHT STICK RIGHT)");
  EXPECT_EQ(Saved(), input->bindings());
  // Across on the right stick, up and down still on the left one.
  EXPECT_EQ(MoveLabel(0).pad, "BOTH STICKS or D-PAD") << "the CONTROLS sheet names the sticks that walk now";
}

// A keyboard player takes mouse buttons; a left click on the screen's own buttons still works
// them while the screen waits.
TEST_F(RebindScreen, MouseButtonsAreBindableAndTheScreenStaysClickable) {
  OpenRebind();
  ChooseAction("JUMP");
  Click("RebindScreen CHANGE");
  EXPECT_EQ(TextOf("RebindScreen CHANGE Label"), "PRESS A KEY");
  Click("RebindScreen ACTION");  // works the screen, and changes nothing while waiting
  EXPECT_TRUE(events().capturing());
  EXPECT_EQ(TextOf("RebindScreen ACTION Label"), "ACTION: JUMP (SPACE)");
  MouseButton(SDL_BUTTON_RIGHT, true);
  MouseButton(SDL_BUTTON_RIGHT, false);
  EXPECT_EQ(Keys(0, Action::Jump), std::vector<KeyCode>{K("Mouse Right")});
  EXPECT_EQ(TextOf("RebindStatus"), "JUMP IS NOW MOUSE RIGHT");
  EXPECT_EQ(Saved(), input->bindings());

  // The left button away from the screen's buttons is captured too.
  ChooseAction("CLEAR");
  Click("RebindScreen CHANGE");
  MouseButton(SDL_BUTTON_LEFT, true);
  MouseButton(SDL_BUTTON_LEFT, false);
  EXPECT_EQ(Keys(0, Action::Clear), std::vector<KeyCode>{K("Mouse Left")});
  EXPECT_EQ(screens().current(), MenuNames::kRebindScreen);

  // In play: the mouse buttons hold the actions, through the same input as the keys.
  MouseButton(SDL_BUTTON_RIGHT, true);
  EXPECT_TRUE(input->Button(0, Action::Jump));
  EXPECT_FALSE(input->Button(0, Action::Clear));
  MouseButton(SDL_BUTTON_RIGHT, false);
  EXPECT_FALSE(input->Button(0, Action::Jump));
}

// A damaged input.toml: the game's own bindings, one line in the log, and the other settings
// as they were.
TEST_F(RebindScreen, ADamagedFileFallsBackToTheDefaultsAndKeepsTheOtherSettings) {
  SettingsStore::Instance().SetInt("musicVolume", 40);
  SettingsStore::Instance().Save();
  std::filesystem::create_directories(UserFile().parent_path());
  WriteWholeFile(UserFile(), "[player0.Clear]\nkeys = [\"NoSuchKey\"\n");
  Log::Clear();
  input->LoadBindings(DataPath("input.toml"), UserFile());
  EXPECT_EQ(input->bindings(), LoadInputBindings(DataPath("input.toml"), {}));
  EXPECT_TRUE(Log::Contains(UserFile().string(), LogLevel::Error));
  OpenMenu();
  EXPECT_EQ(MusicOptionMenuStatics::musicVolume, 40);
}

// On a phone CONTROLS lists the touch controls: no keys, nothing to rebind.
TEST_F(RebindScreen, APhoneListsTheTouchControls) {
  engine.scenes().Register(2, "phone menu", [](Scene& s) { BuildMenuScene(s, MenuSceneOptions{true}); });
  engine.LoadSceneNow(2);
  engine.RunFrame();
  Click("TitleScreen CONTROLS");
  ASSERT_EQ(screens().current(), MenuNames::kControlsScreen);
  std::vector<std::string> controls;
  bool keysShown = false;
  for (const auto& o : scene().objects()) {
    auto* t = o->GetComponent<Text>();
    if (!t || !o->activeInHierarchy()) continue;
    if (o->name.rfind("TouchControlsCell", 0) == 0 && o->name.back() == '0') controls.push_back(t->text);
    if (t->text == "PLAYER 1" || t->text == "J") keysShown = true;
  }
  EXPECT_EQ(controls, (std::vector<std::string>{"STICK", "CLEAR", "DRIVE", "DROP", "JUMP", "MENU"}));
  EXPECT_FALSE(keysShown);
  EXPECT_EQ(scene().FindAny("ControlsScreen CHANGE CONTROLS"), nullptr);
  EXPECT_EQ(scene().FindAny(MenuNames::kRebindScreen), nullptr);
  Click("ControlsScreen BACK");
  EXPECT_EQ(screens().current(), MenuNames::kTitleScreen);
}

}  // namespace
}  // namespace rp::test
