/*
 * Checks how the progression gets to disk and back: the exact bytes, missing and damaged files,
 * writes that fail halfway, values out of range and the reset. The tests set the register statics,
 * save, then reset or overwrite the statics before loading, so a match afterwards comes from the
 * file. Where a load must fail, the statics hold known values first, and these must come through
 * untouched.
 */
#include "menus/SaveSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "menus/PlayerDataFormat.h"
#include "menus/ProgressionActions.h"
#include "platform/core/Log.h"
#include "setup/Register.h"
#include "support/HexFixture.h"
#include "support/TempFolder.h"

using namespace rp;
using rp::test::ReadHexFixture;
using rp::test::ReadWholeFile;
using rp::test::StoreSandbox;
using rp::test::WriteWholeFile;
using PM = PlayerMovementStatics;

namespace {

// Bundles the seven saved statics so that one comparison covers them all. The experience is
// compared exactly, which works because values such as 12.5 and 77.75 have exact float forms.
struct Progress {
  int level;
  float exp;
  int points, spd, acc, pwr, nrg;
  bool operator==(const Progress&) const = default;
};

void SetProgress(const Progress& p) {
  PM::playerLevel = p.level;
  PM::playerEXP = p.exp;
  PM::playerPoints = p.points;
  PM::speedBoost = p.spd;
  PM::accuracyBoost = p.acc;
  PM::smashPowerBoost = p.pwr;
  PM::energyBoost = p.nrg;
}

Progress CurrentProgress() {
  return {PM::playerLevel, PM::playerEXP, PM::playerPoints, PM::speedBoost, PM::accuracyBoost, PM::smashPowerBoost,
          PM::energyBoost};
}

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it must
// stay in the same namespace as Progress.
void PrintTo(const Progress& p, std::ostream* os) {
  *os << "level " << p.level << " exp " << p.exp << " points " << p.points << " boosts " << p.spd << "/" << p.acc << "/"
      << p.pwr << "/" << p.nrg;
}

// Must agree with player_level7.hex, which the save is compared with byte for byte; change both
// together.
constexpr Progress kGoldenProgress{7, 12.5f, 3, 10, 7, 5, 5};
// Differs from the golden record in every field but smash power, so the two are easy to tell apart
// after a load.
constexpr Progress kOtherProgress{4, 1.5f, 0, 5, 5, 5, 0};

std::string AsString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct SaveSystemTest : ::testing::Test {
  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    Log::SetQuiet(true);
  }
  void TearDown() override {
    // The quiet setting belongs to the shared Log, so it is undone for the tests that follow.
    Log::SetQuiet(false);
    ResetRegisterForTests();
  }
  std::filesystem::path File() const { return sandbox.data() / "player.qzr"; }
  // Everything in the data folder other than the progression file and its kept-aside copy.
  std::vector<std::string> StrayFiles() const {
    std::vector<std::string> stray;
    // Iterating over a missing folder would throw; before the first save there may be none, and
    // then nothing is stray.
    if (!std::filesystem::exists(sandbox.data())) return stray;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.data())) {
      const std::string name = entry.path().filename().string();
      if (name != "player.qzr" && name != "player.qzr.damaged") stray.push_back(name);
    }
    return stray;
  }
  StoreSandbox sandbox;
};

TEST_F(SaveSystemTest, SaveWritesTheExactRecordIntoTheDataFolder) {
  SetProgress(kGoldenProgress);
  EXPECT_EQ(SaveSystem::SavePath(), sandbox.data().string() + "/player.qzr");
  ASSERT_TRUE(SaveSystem::SavePlayer());
  EXPECT_EQ(ReadWholeFile(File()), AsString(ReadHexFixture("player_level7.hex")));
  EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(SaveSystemTest, ProgressSurvivesARestart) {
  SetProgress({23, 77.75f, 4, 50, 45, 11, 0});
  ASSERT_TRUE(SaveSystem::SavePlayer());
  ResetRegisterForTests();  // a new process starts from the initial values
  ASSERT_TRUE(ProgressionActions::LoadSavedProgression());
  // The outer parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(CurrentProgress(), (Progress{23, 77.75f, 4, 50, 45, 11, 0}));
}

TEST_F(SaveSystemTest, MissingFileLogsItsFullPathAndChangesNothing) {
  SetProgress(kOtherProgress);
  EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
  EXPECT_TRUE(Log::Contains("Save file not found in " + sandbox.data().string() + "/player.qzr", LogLevel::Error));
  EXPECT_FALSE(ProgressionActions::LoadSavedProgression());
  EXPECT_EQ(CurrentProgress(), kOtherProgress);
}

TEST_F(SaveSystemTest, UnreadableFilesLeaveTheProgressionAsItIsAndAreKeptAside) {
  const std::vector<std::uint8_t> golden = ReadHexFixture("player_level7.hex");
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"garbage", "this is not a progression file\n"},
      {"settings text", "musicOn = true\n"},
  };
  // Cuts the golden file at every length from 1 to one byte short of whole; length 0 is the empty
  // case above.
  for (std::size_t length = 1; length < golden.size(); ++length) {
    cases.push_back({"cut at " + std::to_string(length), AsString({golden.begin(), golden.begin() + std::ptrdiff_t(length)})});
  }
  std::string wrongClass = AsString(golden);
  // The new name is as long as the old, here and for the member below, so all later bytes keep
  // their place and only the name is wrong.
  wrongClass.replace(wrongClass.find("PlayerData"), 10, "PlayerDatb");
  cases.push_back({"wrong class name", wrongClass});
  std::string missingMember = AsString(golden);
  missingMember.replace(missingMember.find("firstBool"), 9, "extraBool");
  cases.push_back({"a member missing (another in its place)", missingMember});
  std::string outOfRange = AsString(golden);
  // One above the highest level, 30: a well-formed record with a bad value must be refused like a
  // cut one.
  outOfRange[outOfRange.size() - 31] = 31;  // level 31
  cases.push_back({"level 31", outOfRange});

  std::filesystem::create_directories(sandbox.data());
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    WriteWholeFile(File(), content);
    SetProgress(kOtherProgress);
    Log::Clear();
    EXPECT_FALSE(ProgressionActions::LoadSavedProgression());
    EXPECT_EQ(CurrentProgress(), kOtherProgress);
    EXPECT_TRUE(Log::Contains("Progression file " + File().string() + " cannot be read", LogLevel::Error));
    // The copy must hold exactly the refused bytes, so each case also has to replace the copy left
    // by the one before.
    EXPECT_EQ(ReadWholeFile(File().string() + ".damaged"), content);
  }
  // The next save replaces the damaged file with a good one.
  ASSERT_TRUE(SaveSystem::SavePlayer());
  ResetRegisterForTests();
  ASSERT_TRUE(ProgressionActions::LoadSavedProgression());
  EXPECT_EQ(CurrentProgress(), kOtherProgress);
}

TEST_F(SaveSystemTest, AFolderInPlaceOfTheFileIsUnreadable) {
  // Creates a folder named player.qzr, so the path exists but cannot be opened as a record.
  std::filesystem::create_directories(File());
  SetProgress(kOtherProgress);
  EXPECT_FALSE(ProgressionActions::LoadSavedProgression());
  EXPECT_EQ(CurrentProgress(), kOtherProgress);
  EXPECT_TRUE(Log::Contains("not a file", LogLevel::Error));
  EXPECT_FALSE(SaveSystem::SavePlayer());
}

// A save that stops at any step before its rename (full disk, crash) keeps the last
// progress whole on disk.
TEST_F(SaveSystemTest, AFailedSaveKeepsThePreviousFile) {
  SetProgress(kGoldenProgress);
  ASSERT_TRUE(SaveSystem::SavePlayer());
  const std::string before = ReadWholeFile(File());
  for (AtomicWriteStep step : {AtomicWriteStep::CreateTemp, AtomicWriteStep::Write, AtomicWriteStep::Sync,
                               AtomicWriteStep::Rename}) {
    SCOPED_TRACE(int(step));
    SetProgress(kOtherProgress);
    Log::Clear();
    FailAtomicWritesAtForTests(step);
    EXPECT_FALSE(SaveSystem::SavePlayer());
    // Disarmed at once, so the injected failure touches only the save above.
    FailAtomicWritesAtForTests(AtomicWriteStep::None);
    EXPECT_TRUE(Log::Contains("player.qzr", LogLevel::Error));
    EXPECT_EQ(ReadWholeFile(File()), before);
    // Steps that fail after the temporary file was created must also remove it.
    EXPECT_TRUE(StrayFiles().empty());
    ResetRegisterForTests();
    ASSERT_TRUE(ProgressionActions::LoadSavedProgression());
    EXPECT_EQ(CurrentProgress(), kGoldenProgress);
  }
}

TEST_F(SaveSystemTest, AnUnwritableDataFolderFailsCleanly) {
  // A plain file stands where a parent folder is needed, so creating the data folder fails
  // whatever rights the user has.
  WriteWholeFile(sandbox.folder() / "plain", "x");
  StorePaths::Set({}, sandbox.folder() / "plain" / "data");
  EXPECT_FALSE(SaveSystem::SavePlayer());
  EXPECT_TRUE(Log::Contains("Cannot create folder", LogLevel::Error));
  EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
}

TEST_F(SaveSystemTest, OutOfRangeValuesAreSavedAsTheNearestInRange) {
  // Level 31 becomes 30, speed 60 becomes 50, accuracy 46 becomes 45, and -3 and -1 become 0,
  // while 50 is kept. NaN compares false with any bound, so an ordinary clamp would let it
  // through; it must be saved as 0.
  SetProgress({31, std::nanf(""), -3, 60, 46, -1, 50});
  ASSERT_TRUE(SaveSystem::SavePlayer());
  EXPECT_TRUE(Log::Contains("out of range", LogLevel::Error));
  ResetRegisterForTests();
  ASSERT_TRUE(ProgressionActions::LoadSavedProgression()) << "the file must load again";
  EXPECT_EQ(CurrentProgress(), (Progress{30, 0.0f, 0, 50, 45, 0, 50}));
}

TEST_F(SaveSystemTest, ResetGameClearsMemoryAndFile) {
  SetProgress(kGoldenProgress);
  ASSERT_TRUE(SaveSystem::SavePlayer());
  ProgressionActions::RESETGame();
  EXPECT_EQ(CurrentProgress(), (Progress{1, 0.0f, 0, 0, 0, 0, 0}));
  // Overwrites the cleared statics, so the level 1 seen after the load must come from the file.
  SetProgress(kOtherProgress);
  ASSERT_TRUE(ProgressionActions::LoadSavedProgression());
  EXPECT_EQ(CurrentProgress(), (Progress{1, 0.0f, 0, 0, 0, 0, 0}));
}

TEST_F(SaveSystemTest, SaveGameWritesTheCurrentValues) {
  SetProgress(kOtherProgress);
  ProgressionActions::SaveGame();
  ResetRegisterForTests();
  ASSERT_TRUE(ProgressionActions::LoadSavedProgression());
  EXPECT_EQ(CurrentProgress(), kOtherProgress);
}

}  // namespace
