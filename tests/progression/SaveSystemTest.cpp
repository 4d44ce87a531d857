#include "progression/SaveSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "platform/store/KeptCopies.h"
#include "platform/store/SmallFile.h"
#include "progression/PlayerDataFormat.h"
#include "progression/ProgressionActions.h"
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

// A snapshot of the seven static progression fields, so that one comparison covers them all.
// Values are given by position, so the order of the members must match the initialisers below.
// Equality compares exp exactly, and a NaN there would never be equal to itself.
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

// GoogleTest finds this through the argument's namespace, so it has to stay in the same namespace
// as Progress. Without it a failed comparison would print raw bytes.
void PrintTo(const Progress& p, std::ostream* os) {
  *os << "level " << p.level << " exp " << p.exp << " points " << p.points << " boosts " << p.spd << "/" << p.acc << "/"
      << p.pwr << "/" << p.nrg;
}

// These values must match the bytes in player_level7.hex, so change both together. Both records
// also keep the balance of five points per level gained: 3 + 10 + 7 + 5 + 5 = 30 = 5 × (7 - 1),
// and for the other one 5 + 5 + 5 = 15 = 5 × (4 - 1).
constexpr Progress kGoldenProgress{7, 12.5f, 3, 10, 7, 5, 5};
constexpr Progress kOtherProgress{4, 1.5f, 0, 5, 5, 5, 0};

std::string AsString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct SaveSystemTest : ::testing::Test {
  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    Log::SetQuiet(true);
  }
  void TearDown() override {
    // Repeated here because a failed ASSERT leaves a test early, and the forced read error would
    // then reach the next test.
    FailSmallFileReadsForTests(0);
    Log::SetQuiet(false);
    ResetRegisterForTests();
  }
  std::filesystem::path File() const { return sandbox.data() / "player.qzr"; }
  // Everything in the data folder other than the progression file and its kept copies.
  std::vector<std::string> StrayFiles() const {
    std::vector<std::string> stray;
    // A directory_iterator throws on a missing folder, and a folder that does not exist holds no
    // strays.
    if (!std::filesystem::exists(sandbox.data())) return stray;
    const auto copies = KeptCopies(File());
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.data())) {
      const bool kept = std::find(copies.begin(), copies.end(), entry.path()) != copies.end();
      if (entry.path() != File() && !kept) stray.push_back(entry.path().filename().string());
    }
    return stray;
  }
  // The career on disk now, read as a fresh start would.
  std::optional<Progress> SavedProgress() {
    // The reset makes sure that the values returned come from the file. It also wipes what the
    // caller had set in memory, so callers set their progress again before the next save.
    ResetRegisterForTests();
    if (!ProgressionActions::LoadSavedProgression()) return std::nullopt;
    return CurrentProgress();
  }
  // As a member it is built before SetUp and destroyed after TearDown, so the folder exists for as
  // long as the test uses it.
  StoreSandbox sandbox;
};

TEST_F(SaveSystemTest, SaveWritesTheExactRecordIntoTheDataFolder) {
  SetProgress(kGoldenProgress);
  EXPECT_EQ(SaveSystem::SavePath(), sandbox.data().string() + "/player.qzr");
  ASSERT_TRUE(SaveSystem::SavePlayer());
  // Comparing the bytes pins the file format itself; a round trip alone would also pass if saving
  // and loading changed together.
  EXPECT_EQ(ReadWholeFile(File()), AsString(ReadHexFixture("player_level7.hex")));
  EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(SaveSystemTest, ProgressSurvivesARestart) {
  SetProgress({23, 77.75f, 4, 50, 45, 11, 0});
  ASSERT_TRUE(SaveSystem::SavePlayer());
  ResetRegisterForTests();  // a new process starts from the initial values
  ASSERT_TRUE(ProgressionActions::LoadSavedProgression());
  EXPECT_EQ(CurrentProgress(), (Progress{23, 77.75f, 4, 50, 45, 11, 0}));
}

TEST_F(SaveSystemTest, MissingFileLogsItsFullPathAndChangesNothing) {
  SetProgress(kOtherProgress);
  EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
  EXPECT_TRUE(Log::Contains("Save file not found in " + sandbox.data().string() + "/player.qzr", LogLevel::Error));
  EXPECT_FALSE(ProgressionActions::LoadSavedProgression());
  // The failed load must leave the earlier values alone rather than fall back to a fresh career.
  EXPECT_EQ(CurrentProgress(), kOtherProgress);
}

// Damaged files of every kind: the load leaves the progression alone and says so; the next
// save first moves the file aside, byte for byte, and then writes a good one.
// A damaged career is moved aside as soon as it is found, and the player is told (terminal line
// and the menu's notice) where the copy is; the career starts again and saves normally.
TEST_F(SaveSystemTest, DamagedFilesAreKeptAsideWhenLoadedAndThePlayerIsToldWhere) {
  const std::vector<std::uint8_t> golden = ReadHexFixture("player_level7.hex");
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"garbage", "this is not a progression file\n"},
      {"settings text", "musicOn = true\n"},
      {"larger than any progression file", std::string(100 * 1024, 'x')},
  };
  for (std::size_t length = 1; length < golden.size(); ++length) {
    cases.push_back({"cut at " + std::to_string(length), AsString({golden.begin(), golden.begin() + std::ptrdiff_t(length)})});
  }
  std::string wrongClass = AsString(golden);
  wrongClass.replace(wrongClass.find("PlayerData"), 10, "PlayerDatb");
  cases.push_back({"wrong class name", wrongClass});
  std::string missingMember = AsString(golden);
  missingMember.replace(missingMember.find("firstBool"), 9, "extraBool");
  cases.push_back({"a member missing (another in its place)", missingMember});
  std::string outOfRange = AsString(golden);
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
    const auto copies = KeptCopies(File());
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(ReadWholeFile(copies.back()), content);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(Log::Contains("The saved career " + File().string() + " is damaged", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("kept as " + copies.back().string(), LogLevel::Warning));
    EXPECT_NE(SaveSystem::CareerNotice().find(copies.back().string()), std::string::npos) << SaveSystem::CareerNotice();

    ASSERT_TRUE(SaveSystem::SavePlayer());
    EXPECT_EQ(SavedProgress(), kOtherProgress);
    EXPECT_EQ(SaveSystem::CareerNotice(), "") << "a good load clears the notice";
  }
}

// A file that is there but not ours to read (left owned by root after one run under sudo) is
// not damaged: it stays where it is, the player hears that progress cannot be loaded or saved
// and why, and nothing is saved over it. Once it is readable again the career is all there.
// A read that fails for another reason (a bad disk) is kept aside like a damaged file.
TEST_F(SaveSystemTest, AFileWithoutPermissionStaysWhereItIsAndNothingIsSaved) {
  SetProgress(kGoldenProgress);
  ASSERT_TRUE(SaveSystem::SavePlayer());
  const std::string career = ReadWholeFile(File());
  ResetRegisterForTests();

  FailSmallFileReadsForTests(EACCES);
  Log::Clear();
  EXPECT_FALSE(ProgressionActions::LoadSavedProgression());
  EXPECT_TRUE(Log::Contains("Progress cannot be loaded or saved: " + File().string(), LogLevel::Warning));
  EXPECT_TRUE(Log::Contains(std::strerror(EACCES), LogLevel::Warning));
  EXPECT_NE(SaveSystem::CareerNotice().find("CANNOT BE LOADED OR SAVED"), std::string::npos);
  const bool saved = SaveSystem::SavePlayer();  // the menu saves a level-1 career
  const bool failed = SaveSystem::LastSaveFailed();
  FailSmallFileReadsForTests(0);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(KeptCopies(File()).empty()) << "not damaged: not moved aside";
  EXPECT_EQ(ReadWholeFile(File()), career);
  EXPECT_EQ(SavedProgress(), kGoldenProgress);

  FailSmallFileReadsForTests(EIO);
  EXPECT_FALSE(ProgressionActions::LoadSavedProgression());
  FailSmallFileReadsForTests(0);
  const auto copies = KeptCopies(File());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadWholeFile(copies[0]), career);
}

TEST_F(SaveSystemTest, AFileWithoutReadPermissionIsLeftInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; the read seam covers this";
  SetProgress(kGoldenProgress);
  ASSERT_TRUE(SaveSystem::SavePlayer());
  std::filesystem::permissions(File(), std::filesystem::perms::none);
  ResetRegisterForTests();
  EXPECT_FALSE(ProgressionActions::LoadSavedProgression());
  EXPECT_FALSE(SaveSystem::SavePlayer());
  EXPECT_TRUE(KeptCopies(File()).empty());
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(SavedProgress(), kGoldenProgress);
}

// Kept copies are trimmed to the newest few, but never one that is the record of a higher
// level than the career now being played.
TEST_F(SaveSystemTest, KeptCopiesOfAHigherLevelAreNeverTrimmed) {
  SetProgress(kGoldenProgress);  // level 7
  ASSERT_TRUE(SaveSystem::SavePlayer());
  const std::string career = ReadWholeFile(File());
  // An older way of keeping it aside left the level-7 career as the oldest copy.
  std::filesystem::rename(File(), File().string() + ".damaged-20200101-000000-000000-01");
  SetProgress({1, 0.0f, 0, 0, 0, 0, 0});
  for (std::size_t i = 0; i < kKeptCopiesPerFile + 2; ++i) {
    WriteWholeFile(File(), "damaged " + std::to_string(i));
    EXPECT_FALSE(SaveSystem::LoadPlayer());
  }
  const auto copies = KeptCopies(File());
  ASSERT_FALSE(copies.empty());
  EXPECT_EQ(ReadWholeFile(copies.front()), career) << "the level-7 copy stays";
  EXPECT_EQ(copies.size(), kKeptCopiesPerFile + 1) << "the damaged ones are trimmed as before";
}

TEST_F(SaveSystemTest, TwoDamagedFilesGiveTwoCopies) {
  std::filesystem::create_directories(sandbox.data());
  for (const std::string content : {"first damaged file", "second damaged file"}) {
    WriteWholeFile(File(), content);
    EXPECT_FALSE(SaveSystem::LoadPlayer());
    // Each save moves the damaged file aside and leaves a good one in its place, which the next
    // round then damages again. The second copy must not take the name of the first.
    ASSERT_TRUE(SaveSystem::SavePlayer());
  }
  const auto copies = KeptCopies(File());
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(ReadWholeFile(copies[0]), "first damaged file");
  EXPECT_EQ(ReadWholeFile(copies[1]), "second damaged file");
  EXPECT_TRUE(StrayFiles().empty());
}

// Nothing that is not a plain file is moved or replaced: the save is refused and says why.
TEST_F(SaveSystemTest, SomethingOtherThanAFileInPlaceIsLeftAloneAndNothingIsSaved) {
  struct Case {
    const char* name;
    bool (*make)(const std::filesystem::path&);
  };
  const Case cases[] = {
      {"a folder", [](const std::filesystem::path& p) { return std::filesystem::create_directories(p / "inside"); }},
      {"a pipe", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(sandbox.data());
    std::filesystem::create_directories(sandbox.data());
    ASSERT_TRUE(c.make(File()));
    const auto type = std::filesystem::symlink_status(File()).type();
    SetProgress(kOtherProgress);
    Log::Clear();
    EXPECT_FALSE(ProgressionActions::LoadSavedProgression());
    EXPECT_EQ(CurrentProgress(), kOtherProgress);
    EXPECT_TRUE(Log::Contains("not a file", LogLevel::Warning));
    EXPECT_FALSE(SaveSystem::SavePlayer());
    EXPECT_TRUE(SaveSystem::LastSaveFailed());
    EXPECT_TRUE(Log::Contains("Progress not saved", LogLevel::Warning));
    EXPECT_EQ(std::filesystem::symlink_status(File()).type(), type);
    EXPECT_TRUE(KeptCopies(File()).empty());
  }
  std::filesystem::remove_all(sandbox.data());
  EXPECT_TRUE(SaveSystem::SavePlayer());
  EXPECT_FALSE(SaveSystem::LastSaveFailed());
}

// A kill during a save leaves its temporary file; the next start clears those whose process
// is gone, and nothing else.
TEST_F(SaveSystemTest, StaleTemporaryFilesAreRemovedWhenTheStoreOpens) {
  // The child leaves through _exit, so it runs none of the parent's exit handlers and does not
  // flush copied output buffers.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  // Waiting also reaps the child. Until then it would be a zombie that still holds its pid, and
  // the process would not count as gone.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // a pid whose process is gone

  std::filesystem::create_directories(sandbox.data());
  const std::string base = File().string();
  // Our own pid counts as stale although it is running: at the moment the store opens, this
  // process has no save under way, so the file must come from an earlier process that had the same
  // number.
  const std::vector<std::string> stale = {
      base + ".tmp." + std::to_string(child) + ".Ab12Cd",       // cut short by a kill
      base + ".tmp." + std::to_string(::getpid()) + ".xYz987",  // an earlier run with our pid
      base + ".tmp.Q1w2E3",                                      // an older version's name
  };
  // These must survive. Pid 1 is always running on a Unix system, and the last name belongs to
  // another file in the same folder.
  const std::vector<std::string> kept = {
      base + ".tmp.1.Zz9Yy8",  // its process runs: a save going on right now
      base + ".tmp.notes",     // not a name we make
      sandbox.data().string() + "/other.qzr.tmp.Q1w2E3",
  };
  for (const auto& name : stale) WriteWholeFile(name, "half a save");
  for (const auto& name : kept) WriteWholeFile(name, "not ours to remove");
  SetProgress(kGoldenProgress);
  ASSERT_TRUE(SaveSystem::SavePlayer());
  ResetRegisterForTests();
  // Reopening the store stands for the next start of the game, which is when leftovers are
  // cleared.
  sandbox.Reopen();

  EXPECT_TRUE(ProgressionActions::LoadSavedProgression());
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(CurrentProgress(), kGoldenProgress);
}

TEST_F(SaveSystemTest, AFullDiskIsReportedAndKeepsTheCareer) {
  SetProgress(kGoldenProgress);
  ASSERT_TRUE(SaveSystem::SavePlayer());
  SetProgress(kOtherProgress);
  Log::Clear();
  // The check that follows is an EXPECT and not an ASSERT, so the line that turns the failure off
  // is always reached.
  FailAtomicWritesAtForTests(AtomicWriteStep::Write);
  EXPECT_FALSE(SaveSystem::SavePlayer());
  FailAtomicWritesAtForTests(AtomicWriteStep::None);
  EXPECT_TRUE(SaveSystem::LastSaveFailed());
  EXPECT_TRUE(Log::Contains(std::strerror(ENOSPC), LogLevel::Error));
  EXPECT_TRUE(Log::Contains("Progress not saved", LogLevel::Warning));
  // SavedProgress resets the fields in memory, which is why the other progress is set once more
  // below.
  EXPECT_EQ(SavedProgress(), kGoldenProgress);
  // Room again: the next save goes through and the failure is over.
  SetProgress(kOtherProgress);
  EXPECT_TRUE(SaveSystem::SavePlayer());
  EXPECT_FALSE(SaveSystem::LastSaveFailed());
}

// "Progress not saved" points to the log only when there is a log to read; without one (it
// could not be written either) the terminal line carries the reason itself.
TEST_F(SaveSystemTest, AFailedSaveSaysWhyOnTheTerminalWhenThereIsNoLogFile) {
  ASSERT_TRUE(LogFile::Path().empty()) << "tests run without a log file";
  Log::Clear();
  FailAtomicWritesAtForTests(AtomicWriteStep::Write);
  EXPECT_FALSE(SaveSystem::SavePlayer());
  FailAtomicWritesAtForTests(AtomicWriteStep::None);
  EXPECT_TRUE(Log::Contains("Progress not saved to " + File().string(), LogLevel::Warning));
  EXPECT_TRUE(Log::Contains(std::string(std::strerror(ENOSPC)) + ")", LogLevel::Warning));
  EXPECT_FALSE(Log::Contains("the log", LogLevel::Warning));

  ASSERT_TRUE(LogFile::Open(sandbox.folder() / "state" / "rallypoint.log"));
  FailAtomicWritesAtForTests(AtomicWriteStep::Write);
  EXPECT_FALSE(SaveSystem::SavePlayer());
  FailAtomicWritesAtForTests(AtomicWriteStep::None);
  LogFile::Close();
  EXPECT_TRUE(Log::Contains("(the log " + (sandbox.folder() / "state" / "rallypoint.log").string() + " says why)",
                            LogLevel::Warning));
}

// A save that stops at any step before its rename (full disk, crash) keeps the last
// progress whole on disk.
TEST_F(SaveSystemTest, AFailedSaveKeepsThePreviousFile) {
  SetProgress(kGoldenProgress);
  ASSERT_TRUE(SaveSystem::SavePlayer());
  const std::string before = ReadWholeFile(File());
  // The failure is forced at each step in turn, up to the rename itself. As the old file is
  // replaced only by that rename, its bytes must be the same after each attempt, and no temporary
  // file may stay behind.
  for (AtomicWriteStep step : {AtomicWriteStep::CreateTemp, AtomicWriteStep::Write, AtomicWriteStep::Sync,
                               AtomicWriteStep::Rename}) {
    SCOPED_TRACE(int(step));
    SetProgress(kOtherProgress);
    Log::Clear();
    FailAtomicWritesAtForTests(step);
    EXPECT_FALSE(SaveSystem::SavePlayer());
    FailAtomicWritesAtForTests(AtomicWriteStep::None);
    EXPECT_TRUE(Log::Contains("player.qzr", LogLevel::Error));
    EXPECT_EQ(ReadWholeFile(File()), before);
    EXPECT_TRUE(StrayFiles().empty());
    ResetRegisterForTests();
    ASSERT_TRUE(ProgressionActions::LoadSavedProgression());
    EXPECT_EQ(CurrentProgress(), kGoldenProgress);
  }
}

TEST_F(SaveSystemTest, AnUnwritableDataFolderFailsCleanly) {
  WriteWholeFile(sandbox.folder() / "plain", "x");
  // A plain file stands where the parent folder should be, so creating the data folder fails even
  // for root, which a permission check would not achieve.
  StorePaths::Set({}, sandbox.folder() / "plain" / "data");
  EXPECT_FALSE(SaveSystem::SavePlayer());
  EXPECT_TRUE(Log::Contains("Cannot create folder", LogLevel::Error));
  EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
}

TEST_F(SaveSystemTest, OutOfRangeValuesAreSavedAsTheNearestInRange) {
  // Expected results: level 31 becomes 30, NaN becomes 0, the negative values become 0, speed 60
  // becomes 50 and accuracy 46 becomes 45. The energy boost of 50 is at its limit and stays. NaN
  // compares false with any bound, so a plain range check by comparison can miss it.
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
  // Other values go into memory first, so the initial ones seen afterwards must come from the
  // file. The load succeeds, so the reset leaves a readable file and does not just delete it.
  SetProgress(kOtherProgress);
  ASSERT_TRUE(ProgressionActions::LoadSavedProgression());
  EXPECT_EQ(CurrentProgress(), (Progress{1, 0.0f, 0, 0, 0, 0, 0}));
}

TEST_F(SaveSystemTest, SaveGameWritesTheCurrentValues) {
  SetProgress(kOtherProgress);
  // The test takes no result from this call, so loading the file back is what proves that it was
  // written.
  ProgressionActions::SaveGame();
  ResetRegisterForTests();
  ASSERT_TRUE(ProgressionActions::LoadSavedProgression());
  EXPECT_EQ(CurrentProgress(), kOtherProgress);
}

}  // namespace
