// One binding changed at a time: a taken input swaps, every action stays bound, and the
// written file reads back as exactly the bindings it was written from.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/DataPath.h"
#include "platform/input/Rebinding.h"

namespace rp {
namespace {

KeyCode Key(const char* name) { return *KeyFromName(name); }
PadButton Pad(const char* name) { return *PadButtonFromName(name); }

InputBindings Defaults() { return LoadInputBindings(DataPath("input.toml"), {}); }

TEST(Rebinding, ATakenInputSwapsAndAFreeOneIsSimplyBound) {
  const BindingSlot clear1{0, Action::Clear, 0}, drive1{0, Action::Drive, 0};
  const BindingSlot left2{1, Action::MoveHorizontal, +1};
  struct Case {
    const char* name;
    BindingSlot slot;
    const char* key;
    std::optional<BindingSlot> swappedWith;
  };
  const Case cases[] = {
      {"another action of the same player", clear1, "K", drive1},
      {"the other keyboard player's key", clear1, "Left", left2},
      {"a direction of the player's own movement", clear1, "W", BindingSlot{0, Action::MoveVertical, +1}},
      {"a free key", clear1, "U", std::nullopt},
      {"the key it already has", clear1, "J", std::nullopt},
  };
  const InputBindings before = Defaults();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyCode previous = KeysOf(before, c.slot).front();
    const InputBindings after = BindKey(before, c.slot, Key(c.key));
    EXPECT_EQ(KeysOf(after, c.slot), std::vector<KeyCode>{Key(c.key)});
    if (c.swappedWith) {
      EXPECT_EQ(KeysOf(after, *c.swappedWith), std::vector<KeyCode>{previous});
    }
    // Nothing else changed, and no key belongs to two slots.
    for (int player = 0; player < kInputPlayers; ++player)
      for (const BindingSlot& s : SlotsOf(player)) {
        if (s == c.slot || (c.swappedWith && s == *c.swappedWith)) continue;
        EXPECT_EQ(KeysOf(after, s), KeysOf(before, s)) << s.player << " " << int(s.action) << " " << s.direction;
      }
    EXPECT_FALSE(KeyHolder(after, Key(c.key), c.slot));
  }
}

TEST(Rebinding, PadButtonsSwapWithinTheirOwnPlayerOnly) {
  const InputBindings before = Defaults();
  const BindingSlot clear1{0, Action::Clear, 0}, clear2{1, Action::Clear, 0};
  const PadButton driveButton = PadButtonsOf(before, {0, Action::Drive, 0}).front();
  const PadButton clearButton = PadButtonsOf(before, clear1).front();
  const InputBindings after = BindPadButton(before, clear1, driveButton);
  EXPECT_EQ(PadButtonsOf(after, clear1), std::vector<PadButton>{driveButton});
  EXPECT_EQ(PadButtonsOf(after, {0, Action::Drive, 0}), std::vector<PadButton>{clearButton});
  EXPECT_EQ(PadButtonsOf(after, clear2), PadButtonsOf(before, clear2)) << "pad 2 plays for another player";
  EXPECT_EQ(PadButtonsOf(after, {1, Action::Drive, 0}), PadButtonsOf(before, {1, Action::Drive, 0}));
  (void)Pad;
}

// A stick moving a movement action counts as its two directions: taking one for a shot swaps
// like a button and leaves the other direction working; binding both directions of a stick
// to one action makes it continuous again.
TEST(Rebinding, SticksSwapByDirectionAndJoinAgainAsOneAxis) {
  const InputBindings before = Defaults();
  const BindingSlot clear{0, Action::Clear, 0}, left{0, Action::MoveHorizontal, +1}, right{0, Action::MoveHorizontal, -1};
  ASSERT_EQ(before.of(0, Action::MoveHorizontal).padAxis, SDL_CONTROLLER_AXIS_LEFTX);
  EXPECT_EQ(PadInputsOf(before, left).front(), Pad("leftx-")) << "inverted x: the stick pushed left moves left";
  EXPECT_EQ(PadButtonHolder(before, Pad("leftx-"), clear), left);

  const InputBindings taken = BindPadButton(before, clear, Pad("leftx-"));
  EXPECT_EQ(PadButtonsOf(taken, clear), std::vector<PadButton>{Pad("leftx-")});
  const ActionBinding& h = taken.of(0, Action::MoveHorizontal);
  EXPECT_FALSE(h.padAxis) << "the stick no longer moves continuously";
  EXPECT_EQ(h.padPositive, (std::vector<PadButton>{Pad("y"), Pad("dpleft")})) << "left got Clear's button";
  EXPECT_EQ(h.padNegative, (std::vector<PadButton>{Pad("leftx+"), Pad("dpright")})) << "right still works";
  EXPECT_EQ(taken.of(0, Action::MoveVertical), before.of(0, Action::MoveVertical));

  // Both directions of the right stick to the horizontal action: one continuous axis.
  InputBindings joined = BindPadButton(before, left, Pad("rightx-"));
  joined = BindPadButton(joined, right, Pad("rightx+"));
  const ActionBinding& j = joined.of(0, Action::MoveHorizontal);
  EXPECT_EQ(j.padAxis, SDL_CONTROLLER_AXIS_RIGHTX);
  EXPECT_TRUE(j.invert);
  EXPECT_TRUE(j.padPositive.empty());
  EXPECT_TRUE(j.padNegative.empty());

  // Swapping a movement's own two directions turns the stick round.
  const InputBindings turned = BindPadButton(before, left, Pad("leftx+"));
  EXPECT_EQ(turned.of(0, Action::MoveHorizontal).padAxis, SDL_CONTROLLER_AXIS_LEFTX);
  EXPECT_FALSE(turned.of(0, Action::MoveHorizontal).invert);
  EXPECT_EQ(PadInputsOf(turned, right).front(), Pad("leftx-"));

  // A trigger is a button like any other.
  const InputBindings trigger = BindPadButton(before, {0, Action::Jump, 0}, Pad("lefttrigger"));
  EXPECT_EQ(PadButtonsOf(trigger, {0, Action::Jump, 0}), std::vector<PadButton>{Pad("lefttrigger")});
  for (const InputBindings& b : {taken, joined, turned, trigger}) {
    const auto read = ApplyBindingsText(InputBindings::BuiltIn(), BindingsText(b), "written");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, b);
  }
}

// Any run of changes leaves every slot of the two keyboard players with a key.
TEST(Rebinding, ASeriesOfSwapsKeepsEveryActionBound) {
  InputBindings b = Defaults();
  const char* keys[] = {"K", "Left", "J", "Space", "D", "Keypad 0", "W", "L", "Up", "A"};
  int i = 0;
  for (int round = 0; round < 3; ++round)
    for (int player = 0; player < 2; ++player)
      for (const BindingSlot& s : SlotsOf(player)) b = BindKey(b, s, Key(keys[i++ % 10]));
  for (int player = 0; player < 2; ++player)
    for (const BindingSlot& s : SlotsOf(player)) EXPECT_FALSE(KeysOf(b, s).empty()) << s.player << " " << int(s.action) << " " << s.direction;
}

TEST(Rebinding, TheWrittenFileReadsBackExactly) {
  InputBindings changed = BindKey(Defaults(), {0, Action::Clear, 0}, Key("Left"));
  changed = BindPadButton(changed, {2, Action::Jump, 0}, Pad("leftshoulder"));
  changed = BindPadButton(changed, {2, Action::Drop, 0}, Pad("righty-"));
  changed = BindKey(changed, {1, Action::Drive, 0}, Key("Mouse Right"));
  changed.deadZone = 0.35f;
  for (const InputBindings& b : {Defaults(), changed}) {
    const std::string text = BindingsText(b);
    // Read over the built-in bindings: the file names every field of every action.
    const auto read = ApplyBindingsText(InputBindings::BuiltIn(), text, "written");
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, b);
    EXPECT_EQ(BindingsText(*read), text);
  }
}

}  // namespace
}  // namespace rp
