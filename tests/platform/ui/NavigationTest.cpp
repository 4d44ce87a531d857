/*
 * Checks how the keyboard focus moves between buttons and what confirming or cancelling does, with
 * keys, game pad and mouse. The fixture places four buttons at known positions and counts the
 * clicks of each, so a test can move the selection and see which button answered. The tests after
 * the fixture's first group build their own engine, to cover the order in which subsystems are
 * added and a focused button that is freed before it ever wakes; the last one returns to the
 * fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "UiFixture.h"

using namespace rp;
using rp::test::UiFixture;

namespace {

// A main-menu column of three buttons and one beside the middle one.
class MenuNavigation : public UiFixture {
 protected:
  // Canvas y points up, so Play at 500 is the top of the column and Quit at 300 the bottom.
  // Options stands level with Train, further right.
  MenuNavigation() {
    Object& canvas = MakeCanvas();
    play = &MakeButton(canvas, "Play", {640, 500}, &fired["Play"]);
    train = &MakeButton(canvas, "Train", {640, 400}, &fired["Train"]);
    quit = &MakeButton(canvas, "Quit", {640, 300}, &fired["Quit"]);
    options = &MakeButton(canvas, "Options", {960, 400}, &fired["Options"]);
  }
  std::string Selected() { return events().selectedObject() ? events().selectedObject()->name : "none"; }

  // The buttons hold pointers to these counters. A std::map keeps its elements in place when more
  // are inserted, so the pointers stay good; a container that moves its elements would break them.
  std::map<std::string, int> fired;
  Button *play = nullptr, *train = nullptr, *quit = nullptr, *options = nullptr;
};

TEST_F(MenuNavigation, ArrowsMoveTheSelectionAndEnterFiresIt) {
  ASSERT_TRUE(events().SetSelected(&play->object()));
  Key(SDLK_DOWN);
  EXPECT_EQ(Selected(), "Train");
  Key(SDLK_RIGHT);
  EXPECT_EQ(Selected(), "Options");
  Key(SDLK_RIGHT);
  EXPECT_EQ(Selected(), "Options") << "nothing further right: the selection stays";
  // Left returns to Train, so that Down then leads to Quit.
  Key(SDLK_LEFT);
  Key(SDLK_DOWN);
  EXPECT_EQ(Selected(), "Quit");
  Key(SDLK_RETURN);
  EXPECT_EQ(fired["Quit"], 1);
  EXPECT_EQ(fired["Play"] + fired["Train"] + fired["Options"], 0);
  EXPECT_EQ(quit->state(), SelectionState::Pressed) << "activation shows the pressed look briefly";
  // Eight frames are enough for the pressed look to end; the test does not fix its exact length.
  engine.RunFrames(8);
  EXPECT_EQ(quit->state(), SelectionState::Selected);
  Key(SDLK_KP_ENTER);
  EXPECT_EQ(fired["Quit"], 2);
}

TEST_F(MenuNavigation, PadDpadAndAWorkLikeTheKeyboard) {
  events().SetSelected(&quit->object());
  PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
  PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(Selected(), "Play");
  PadButton(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(fired["Play"], 1);
  // The left stick steps once per push, not once per event.
  PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  // The stick is still pushed, so this second event must not step again: one step down from Play
  // ends on Train, two would end on Quit. Only the return to 0 makes the next push count.
  PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 32000);
  EXPECT_EQ(Selected(), "Train");
  PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  EXPECT_EQ(Selected(), "Quit");
}

TEST_F(MenuNavigation, NavigationSkipsHiddenAndDisabledButtons) {
  events().SetSelected(&play->object());
  train->object().SetActive(false);
  Key(SDLK_DOWN);
  EXPECT_EQ(Selected(), "Quit");
  train->object().SetActive(true);
  train->SetInteractable(false);
  // Goes up from Quit past the disabled Train to Play.
  Key(SDLK_UP);
  EXPECT_EQ(Selected(), "Play");
  EXPECT_FALSE(events().SetSelected(train)) << "a disabled button cannot take the focus";
  EXPECT_EQ(Selected(), "Play");
}

TEST_F(MenuNavigation, HidingTheSelectedButtonDropsTheFocus) {
  events().SetSelected(&train->object());
  // No frame is run before the check: hiding a button drops the focus at once, whereas disabling
  // it takes effect in the next frame.
  train->object().SetActive(false);
  EXPECT_EQ(events().selected(), nullptr);
  Key(SDLK_RETURN);
  EXPECT_EQ(fired["Train"], 0);
  EXPECT_FALSE(events().SetSelected(&train->object())) << "hidden objects never take the focus";
}

TEST_F(MenuNavigation, ActivationsAndSelectionMovesAreReported) {
  std::vector<std::string> activated, moves;
  events().onActivated.AddListener([&](Selectable& s) { activated.push_back(s.object().name); });
  events().onSelectionChanged.AddListener([&](Selectable* s) { moves.push_back(s ? s->object().name : "none"); });
  events().SetSelected(&play->object());
  Key(SDLK_DOWN);
  Key(SDLK_RETURN);
  // One click both selects and activates Quit, so it adds an entry to each list.
  Click(Px({640, 300}));
  train->SetInteractable(false);
  // The focus stays on Quit as well: there is no entry between "Quit" and the "none" that comes
  // from hiding it.
  Click(Px({640, 400}));  // a disabled button makes no click sound
  quit->object().SetActive(false);
  EXPECT_EQ(activated, (std::vector<std::string>{"Train", "Quit"}));
  EXPECT_EQ(moves, (std::vector<std::string>{"Play", "Train", "Quit", "none"}));
}

TEST_F(MenuNavigation, TabWalksInReadingOrderAndWraps) {
  std::vector<std::string> order;
  // Five presses for four buttons, starting with nothing selected, so the last one shows the wrap
  // back to Play. Options comes before Quit although it was made last, because it shares the
  // higher row with Train.
  for (int i = 0; i < 5; ++i) {
    Key(SDLK_TAB);
    order.push_back(Selected());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Play", "Train", "Options", "Quit", "Play"}));
  // Shift reverses the walk, and from the first button it wraps to the last.
  Key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(Selected(), "Quit");
}

TEST_F(MenuNavigation, ArrowsWithNothingSelectedLeaveTheFocusAlone) {
  // In a match the arrows and the d-pad steer the player; they must not pick up a button.
  Key(SDLK_DOWN);
  PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32000);
  Key(SDLK_RETURN);
  EXPECT_EQ(events().selected(), nullptr);
  EXPECT_EQ(fired["Play"] + fired["Train"] + fired["Quit"] + fired["Options"], 0);
}

TEST_F(MenuNavigation, EscapeWithNothingOpenGoesToOnCancel) {
  int cancels = 0;
  events().onCancel.AddListener([&] { ++cancels; });
  events().SetSelected(&play->object());
  Key(SDLK_ESCAPE);
  // The pad's B button counts as Escape, so the two together make two cancels.
  PadButton(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(cancels, 2);
  EXPECT_EQ(fired["Play"], 0);
}

TEST_F(MenuNavigation, ClickOnEmptySpaceClearsTheSelection) {
  events().SetSelected(&play->object());
  Click(Px({100, 100}));
  EXPECT_EQ(events().selected(), nullptr);
}

}  // namespace

namespace {

TEST(UiSystemEvents, PumpAddedAfterTheUiStillFeedsIt) {
  Engine engine;
  auto& ui = engine.AddSubsystem(std::make_unique<UiSystem>());
  // Added second on purpose: the UI cannot find a pump when it is added itself, so the link has to
  // work in this order too.
  auto& pump = engine.AddSubsystem(std::make_unique<EventPump>());
  engine.scenes().Register(0, "ui", [](Scene& s) {
    Object& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& o = s.CreateObject("b", "Untagged", &canvas);
    o.AddComponent<RectTransform>().Stretch();
    o.AddComponent<Button>();
  });
  engine.LoadSceneNow(0);
  engine.RunFrame();
  Button* button = engine.scenes().active()->FindComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ui.events().SetSelected(button);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_RETURN;
  // Handled before Dispatch returns, so the click is counted without running another frame.
  pump.Dispatch(e);
  EXPECT_EQ(clicks, 1);
}

TEST(UiSystemEvents, SelectedElementThatNeverWokeIsForgottenWhenFreed) {
  // A builder focuses a button and then removes it again (a desktop-only entry on a phone):
  // the button never hears OnEnable or OnDisable, yet freeing it must clear the focus.
  Engine engine;
  auto& ui = engine.AddSubsystem(std::make_unique<UiSystem>());
  engine.scenes().Register(0, "menu", [&](Scene& s) {
    Object& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& o = s.CreateObject("first", "Untagged", &canvas);
    o.AddComponent<RectTransform>();
    ui.events().SetSelected(&o.AddComponent<Button>());
    // Destroyed while the builder is still running, right after the button took the focus.
    s.Destroy(o);
  });
  engine.scenes().Register(1, "empty", [](Scene&) {});
  engine.LoadSceneNow(0);
  // Replacing the scene frees the objects of the first one, the focused button among them.
  engine.LoadSceneNow(1);
  EXPECT_EQ(ui.events().selected(), nullptr);
  ui.events().Submit();  // would touch the freed button if it were still held
}

TEST_F(MenuNavigation, SelectionThatBecomesUnusableIsDroppedNextFrame) {
  events().SetSelected(&train->object());
  train->SetInteractable(false);
  // Disabling does not clear the focus by itself; the frame finds that the selected button can no
  // longer be used and lets it go.
  engine.RunFrame();
  EXPECT_EQ(events().selected(), nullptr);
}

}  // namespace
