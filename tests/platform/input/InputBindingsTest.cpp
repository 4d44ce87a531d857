// The bindings files: the shipped defaults, a user file's per-action overrides, and broken
// files of either kind.
#include <string>

#include <gtest/gtest.h>

#include "InputRig.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputNames.h"
#include "support/TempFolder.h"

using namespace rp;
using namespace rp::test;

namespace {

// Checks how bindings files turn into InputBindings and how the names in them map to keys and pad
// inputs. The file tests load TOML, mostly written into a temporary folder, and compare the result
// with BuiltIn(), changed only where an override is expected. Errors are read back from the shared
// Log, so SetUp clears it before each test, and tests that loop over broken files clear it again
// per case. Some tests also send key events through an InputRig to show that loaded bindings take
// effect. The name tests at the end need no files.
class InputBindingsFiles : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = folder_ / name;
    test::WriteWholeFile(path, text);
    return path;
  }

  static int ErrorCount() {
    int n = 0;
    for (const auto& line : Log::Lines()) n += line.level == LogLevel::Error;
    return n;
  }

  test::TempFolder folder_;
};

TEST_F(InputBindingsFiles, ShippedFileSpellsOutTheBuiltInDefaults) {
  // Read over empty bindings, so every entry must come from the file itself.
  const auto shipped = ApplyBindingsFile(InputBindings{}, DataPath("input.toml"), true);
  // Must stop here on failure, because the next line dereferences the optional.
  ASSERT_TRUE(shipped.has_value());
  EXPECT_TRUE(*shipped == InputBindings::BuiltIn());
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(InputBindingsFiles, UserFileOverridesOnlyTheFieldsOfTheActionsItNames) {
  // The text names one field in each of two actions, plus the dead zone. All other fields have to
  // keep the values of the shipped file.
  const auto user = Write("input.toml", R"(
dead_zone = 0.35
[player0.Clear]
keys = ["U", "Keypad Enter"]
[player1."Move Horizontal"]
keys_negative = ["comma"]   # names ignore case
)");
  InputRig rig;
  rig.input.LoadBindings(DataPath("input.toml"), user);
  EXPECT_EQ(ErrorCount(), 0);
  const InputBindings& b = rig.input.bindings();
  const InputBindings builtIn = InputBindings::BuiltIn();
  EXPECT_FLOAT_EQ(b.deadZone, 0.35f);
  EXPECT_EQ(b.of(0, Action::Clear).keys, (std::vector<KeyCode>{SDL_SCANCODE_U, SDL_SCANCODE_KP_ENTER}));
  // Only the keys of this action were named, so its controller buttons stay as shipped.
  EXPECT_EQ(b.of(0, Action::Clear).padButtons, builtIn.of(0, Action::Clear).padButtons);
  EXPECT_EQ(b.of(1, Action::MoveHorizontal).keysNegative, std::vector<KeyCode>{SDL_SCANCODE_COMMA});
  // The two directions of an axis are separate fields: replacing keys_negative leaves
  // keys_positive at its default.
  EXPECT_EQ(b.of(1, Action::MoveHorizontal).keysPositive, std::vector<KeyCode>{SDL_SCANCODE_LEFT});
  EXPECT_TRUE(b.of(0, Action::Drive) == builtIn.of(0, Action::Drive));

  // And the keyboard acts on it: U clears, J no longer does.
  rig.pump.Dispatch(KeyEvent(true, SDL_SCANCODE_J));
  rig.engine.RunFrame();
  EXPECT_FALSE(rig.last().clearDown);
  rig.pump.Dispatch(KeyEvent(true, SDL_SCANCODE_U));
  rig.pump.Dispatch(KeyEvent(true, SDL_SCANCODE_COMMA));
  rig.engine.RunFrame();
  EXPECT_TRUE(rig.last().clearDown);
  // Comma is now the negative key of input player 1, so that player's axis reads -1 while the U
  // press went to player 0.
  EXPECT_FLOAT_EQ(rig.last(1).horizontal, -1.0f);
}

TEST_F(InputBindingsFiles, EmptyListUnbindsAndNoneDropsTheStick) {
  // An empty list differs from a missing field: it removes the keys, while a missing field keeps
  // the defaults. The word none does the same for the stick, which a TOML file could not express
  // by leaving the field out.
  const auto user = Write("input.toml", R"(
[player0.Jump]
keys = []
[player0."Move Vertical"]
axis = "none"
)");
  const InputBindings b = LoadInputBindings(DataPath("input.toml"), user);
  EXPECT_TRUE(b.of(0, Action::Jump).keys.empty());
  EXPECT_FALSE(b.of(0, Action::MoveVertical).padAxis.has_value());
  // Dropping the stick does not touch the keys of the same action.
  EXPECT_EQ(b.of(0, Action::MoveVertical).keysPositive, std::vector<KeyCode>{SDL_SCANCODE_W});
}

TEST_F(InputBindingsFiles, MissingUserFileIsFine) {
  // A missing user file is the normal case and logs nothing, unlike a missing defaults file, which
  // is reported as an error.
  const InputBindings b = LoadInputBindings(DataPath("input.toml"), folder_ / "no-such.toml");
  EXPECT_TRUE(b == InputBindings::BuiltIn());
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(InputBindingsFiles, BrokenUserFileIsLoggedAndIgnoredAsAWhole) {
  struct Case {
    const char* name;
    const char* text;
    const char* logged;  // a fragment the error lines must hold
  };
  // Every case but the first also carries a valid override, which must not be applied
  // either: a half-read file would leave a mix nobody wrote.
  const Case cases[] = {
      {"not TOML", "[player0.Clear\nkeys = [\"U\"", "not valid TOML"},
      {"unknown key name", "[player0.Drive]\nkeys = [\"U\"]\n[player0.Clear]\nkeys = [\"Hyperspace\"]\n",
       "\"Hyperspace\""},
      {"keys not a list", "[player0.Drive]\nkeys = [\"U\"]\n[player0.Clear]\nkeys = \"J\"\n", "must be a list"},
      {"key name not a string", "[player0.Drive]\nkeys = [\"U\"]\n[player0.Clear]\nkeys = [7]\n",
       "only strings"},
      {"unknown controller button", "[player0.Drive]\nkeys = [\"U\"]\n[player0.Clear]\nbuttons = [\"z\"]\n",
       "\"z\""},
      {"unknown controller axis", "[player0.Drive]\nkeys = [\"U\"]\n[player0.\"Move Vertical\"]\naxis = \"wheel\"\n",
       "\"wheel\""},
      {"invert not a bool", "[player0.Drive]\nkeys = [\"U\"]\n[player0.\"Move Vertical\"]\ninvert = 1\n",
       "true or false"},
      {"unknown action", "[player0.Drive]\nkeys = [\"U\"]\n[player0.Smash]\nkeys = [\"J\"]\n", "\"Smash\""},
      {"unknown player", "[player0.Drive]\nkeys = [\"U\"]\n[player4.Clear]\nkeys = [\"J\"]\n", "\"player4\""},
      {"axis field on a button", "[player0.Drive]\nkeys = [\"U\"]\n[player0.Clear]\naxis = \"leftx\"\n",
       "unknown field player0.Clear.axis"},
      {"button field on an axis",
       "[player0.Drive]\nkeys = [\"U\"]\n[player0.\"Move Horizontal\"]\nkeys = [\"J\"]\n", "unknown field"},
      {"action not a table", "[player0]\nDrive = [\"U\"]\n", "must be a table"},
      {"dead zone out of range", "dead_zone = 1.5\n[player0.Drive]\nkeys = [\"U\"]\n", "dead_zone"},
      {"dead zone not a number", "dead_zone = \"small\"\n[player0.Drive]\nkeys = [\"U\"]\n", "dead_zone"},
      {"too many keys", "[player0.Drive]\nkeys = [\"U\"]\n[player0.Clear]\nkeys = [\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\"]\n",
       "more than"},
  };
  // Each round overwrites the same file and builds a new rig, so neither bindings nor log lines of
  // one case can satisfy the checks of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Clear();
    const auto user = Write("input.toml", c.text);
    InputRig rig;
    rig.input.LoadBindings(DataPath("input.toml"), user);
    // Comparing the whole set also catches the valid Drive override: had it been kept, Drive would
    // be on U and the sets would differ.
    EXPECT_TRUE(rig.input.bindings() == InputBindings::BuiltIn());
    EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error));
    EXPECT_TRUE(Log::Contains("ignoring " + user.string(), LogLevel::Error));
    // The defaults keep working.
    rig.pump.Dispatch(KeyEvent(true, SDL_SCANCODE_K));
    // K is the default key for Drive, which the override would have moved to U, so the press also
    // proves through the frame loop that nothing was applied.
    rig.engine.RunFrame();
    EXPECT_TRUE(rig.last().driveDown);
  }
}

TEST_F(InputBindingsFiles, BrokenDefaultsFallBackToBuiltInsAndTheUserFileStillApplies) {
  const auto user = Write("user.toml", "[player0.Drop]\nkeys = [\"O\"]\n");
  // Three ways for the defaults to fail: text that is not TOML, valid TOML with an unknown key
  // name, and no file at all.
  const std::filesystem::path defaultsCases[] = {
      Write("garbage.toml", "player0 = = ]]\n"),
      Write("wrong.toml", "[player0.Drop]\nkeys = [\"NoSuchKey\"]\n"),
      folder_ / "missing.toml",
  };
  for (const auto& defaults : defaultsCases) {
    SCOPED_TRACE(defaults.filename().string());
    Log::Clear();
    // An empty path means there is no user file, so the result must be the built-in set alone.
    EXPECT_TRUE(LoadInputBindings(defaults, {}) == InputBindings::BuiltIn());
    EXPECT_TRUE(Log::Contains("built-in defaults", LogLevel::Error));
    InputBindings expected = InputBindings::BuiltIn();
    expected.of(0, Action::Drop).keys = {SDL_SCANCODE_O};
    // The user file is applied on top of the built-in set, so only Drop of player 0 changes.
    // Broken defaults must not cost players their own settings.
    EXPECT_TRUE(LoadInputBindings(defaults, user) == expected);
  }
}

TEST_F(InputBindingsFiles, ErrorsNameTheFileAndLine) {
  // The first two lines are valid, and the unknown button name stands on the third. The log gives
  // the line after the path, counted from 1.
  const auto user = Write("input.toml", "[player0.Clear]\nkeys = [\"J\"]\nbuttons = [\"q\"]\n");
  LoadInputBindings(DataPath("input.toml"), user);
  EXPECT_TRUE(Log::Contains(user.string() + ":3", LogLevel::Error));
}

TEST(InputNames, EveryNamedKeyAndPadInputReadsBack) {
  // Going from code to name and back also proves the names distinct: if two codes shared a name,
  // one of them would read back as the other.
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    const std::string name = KeyName(SDL_Scancode(code));
    if (name.rfind("scancode ", 0) == 0) continue;  // not nameable in a file
    EXPECT_EQ(KeyFromName(name), SDL_Scancode(code)) << name;
  }
  // Names are matched without regard to case, but must be complete: the bare word Keypad in the
  // checks below is no key.
  EXPECT_EQ(KeyFromName("space"), SDL_SCANCODE_SPACE);
  EXPECT_EQ(KeyFromName("KEYPAD 0"), SDL_SCANCODE_KP_0);
  EXPECT_FALSE(KeyFromName("").has_value());
  EXPECT_FALSE(KeyFromName("Keypad").has_value());
  // Here the leading false marks a plain button, in contrast to the axis form used for triggers
  // and stick directions.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MISC1; ++b) {
    const PadButton button{false, b};
    EXPECT_EQ(PadButtonFromName(PadButtonName(button)), button);
  }
  EXPECT_EQ(PadButtonFromName("righttrigger"), (PadButton{true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}));
  EXPECT_FALSE(PadButtonFromName("leftx").has_value());  // a stick is no button ...
  // ... but a stick pushed one way is, and a trigger has no direction.
  EXPECT_EQ(PadButtonFromName("leftx-"), StickDirection(SDL_CONTROLLER_AXIS_LEFTX, -1));
  EXPECT_EQ(PadButtonFromName("RightY+"), StickDirection(SDL_CONTROLLER_AXIS_RIGHTY, +1));
  EXPECT_FALSE(PadButtonFromName("lefttrigger-").has_value());
  EXPECT_FALSE(PadButtonFromName("-").has_value());
  // These are the four stick axes. The triggers come after them in SDL's numbering and are left
  // out because they have no direction to name.
  for (int a = SDL_CONTROLLER_AXIS_LEFTX; a <= SDL_CONTROLLER_AXIS_RIGHTY; ++a)
    for (int sign : {-1, 1}) EXPECT_EQ(PadButtonFromName(PadButtonName(StickDirection(a, sign))), StickDirection(a, sign));
  // The mouse's buttons are keys of the keyboard players, past every scancode.
  EXPECT_EQ(KeyFromName("mouse right"), kFirstMouseKey + SDL_BUTTON_RIGHT);
  // SDL numbers its mouse buttons from 1 and X2 is 5, the last one, so a sixth has no name.
  EXPECT_EQ(KeyName(kFirstMouseKey + SDL_BUTTON_X2), "Mouse 5");
  EXPECT_FALSE(KeyFromName("Mouse 6").has_value());
  // Whole axes, unlike directions, include the triggers, so this loop runs over all of SDL's
  // controller axes.
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
    EXPECT_EQ(PadAxisFromName(PadAxisName(SDL_GameControllerAxis(a))), SDL_GameControllerAxis(a));
}

}  // namespace
