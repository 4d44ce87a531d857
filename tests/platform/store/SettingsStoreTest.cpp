/*
 * Checks a key/value settings file mostly from the outside: values are set on one SettingsStore,
 * saved, and read back through another store opened on the same path, so the file is tested and
 * not the first store's memory. Other tests write the file by hand first, to see how damaged,
 * oversized or partly wrong text is treated, or make the atomic write fail at a chosen step and
 * set that step back to None afterwards. The fixture supplies a sandbox folder and an emptied,
 * quiet log, in which the tests look for the errors they expect.
 */
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/KeptCopies.h"
#include "support/TempFolder.h"

using namespace rp;
using rp::test::ReadWholeFile;
using rp::test::StoreSandbox;
using rp::test::WriteWholeFile;

namespace {

// GoogleTest builds a new fixture for each test, so the sandbox starts fresh every time. The log
// is reached through static calls and outlives the fixture, so SetUp empties it; otherwise an
// error from an earlier test could satisfy or break a Log::Contains check.
struct SettingsStoreTest : ::testing::Test {
  void SetUp() override {
    Log::Clear();
    Log::SetQuiet(true);
  }
  void TearDown() override { Log::SetQuiet(false); }
  // Gives the path only. The config folder does not exist until something is saved, so tests that
  // write the file by hand create the folder first.
  std::filesystem::path File() const { return sandbox.config() / "settings.toml"; }
  StoreSandbox sandbox;
};

TEST_F(SettingsStoreTest, ValuesSurviveInAFreshStore) {
  {
    // The inner scope ends this store's life before the fresh one opens the file, so the values
    // can only come from disk.
    SettingsStore store(File());
    store.SetBool("musicOn", false);
    store.SetBool("staticBack", true);
    store.SetInt("qualityLevel", 3);
    // The lowest 32-bit integer, written as a sum because 2147483648 does not fit in an int.
    store.SetInt("big", -2147483647 - 1);
    ASSERT_TRUE(store.Save());
  }
  SettingsStore fresh(File());
  EXPECT_TRUE(fresh.HasKey("musicOn"));
  // Each fallback from here on differs from the saved value (true against false, 2 against 3), so
  // a lost key would show up as a failure.
  EXPECT_FALSE(fresh.GetBool("musicOn", true));
  EXPECT_TRUE(fresh.GetBool("staticBack", false));
  EXPECT_EQ(fresh.GetInt("qualityLevel", 2), 3);
  EXPECT_EQ(fresh.GetInt("big", 0), -2147483647 - 1);
  EXPECT_FALSE(Log::Contains("", LogLevel::Error));
}

TEST_F(SettingsStoreTest, MissingKeysAndAMissingFileGiveTheDefaults) {
  SettingsStore store(File());
  EXPECT_FALSE(store.HasKey("musicOn"));
  EXPECT_TRUE(store.GetBool("musicOn", true));
  EXPECT_FALSE(store.GetBool("staticBack", false));
  EXPECT_EQ(store.GetInt("qualityLevel", 2), 2);
  EXPECT_FALSE(Log::Contains("", LogLevel::Error));
  EXPECT_FALSE(std::filesystem::exists(sandbox.config())) << "reading must not create folders";
}

TEST_F(SettingsStoreTest, ASetReplacesTheValueAndEachPressSaves) {
  SettingsStore store(File());
  // The list ends on 0 again, so a value that was saved before, but is not the current one, must
  // still be written. The fallback of -1 below is not in the list and so cannot pass for a saved
  // level.
  for (int level : {0, 1, 2, 3, 0}) {
    store.SetInt("qualityLevel", level);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(File()).GetInt("qualityLevel", -1), level);
  }
  store.SetBool("qualityLevel", true);  // the other type replaces it too
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(SettingsStore(File()).GetBool("qualityLevel", false));
  EXPECT_EQ(sandbox.folder().Entries(), (std::vector<std::string>{"config"}));
  // The empty braces make the end iterator, so the distance is the number of entries in the
  // folder: after six saves only the settings file is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sandbox.config()), {}), 1) << "no temporary files";
}

TEST_F(SettingsStoreTest, TheFileIsPlainTomlAndUnchangedValuesAreNotWrittenAgain) {
  SettingsStore store(File());
  store.SetBool("musicOn", true);
  store.SetInt("qualityLevel", 2);
  ASSERT_TRUE(store.Save());
  // Pins the exact bytes. The two keys were set in alphabetical order, so this does not tell
  // whether the file follows that order or the order of the calls.
  EXPECT_EQ(ReadWholeFile(File()), "musicOn = true\nqualityLevel = 2\n");
  // Setting what is already there needs no write: a write now would fail.
  FailAtomicWritesAtForTests(AtomicWriteStep::CreateTemp);
  store.SetBool("musicOn", true);
  EXPECT_TRUE(store.Save());
  // A real change has to be written and meets the failure that was set up. This also proves that
  // the failure was in force when the Save before it succeeded.
  store.SetBool("musicOn", false);
  EXPECT_FALSE(store.Save());
  FailAtomicWritesAtForTests(AtomicWriteStep::None);
}

TEST_F(SettingsStoreTest, TheOtherTypeReadsAsTheDefaultWithAnError) {
  SettingsStore store(File());
  store.SetInt("musicOn", 1);
  store.SetBool("qualityLevel", true);
  // Both fallbacks are tried because the stored 1 must not turn into true: with false as the
  // fallback, such a conversion would be noticed.
  EXPECT_TRUE(store.GetBool("musicOn", true));
  EXPECT_FALSE(store.GetBool("musicOn", false));
  EXPECT_TRUE(Log::Contains("\"musicOn\"", LogLevel::Error));
  EXPECT_EQ(store.GetInt("qualityLevel", 2), 2);
  EXPECT_TRUE(Log::Contains("\"qualityLevel\"", LogLevel::Error));
}

TEST_F(SettingsStoreTest, IntegersBeyond32BitsReadAsTheDefault) {
  std::filesystem::create_directories(sandbox.config());
  // 4294967298 is 2^32 + 2, so cutting it down to 32 bits would give 2. The error in the log is
  // what shows that the number was refused.
  WriteWholeFile(File(), "qualityLevel = 4294967298\n");
  SettingsStore store(File());
  EXPECT_EQ(store.GetInt("qualityLevel", 2), 2);
  EXPECT_TRUE(Log::Contains("32-bit", LogLevel::Error));
}

// Text that is not TOML at all: kept aside under a time-stamped name, read as empty.
TEST_F(SettingsStoreTest, DamagedFilesAreKeptAsideAndReadAsEmpty) {
  // Several of these texts hold a readable musicOn, yet nothing may be taken from a file that does
  // not parse as a whole. Bad bytes count even inside a TOML comment. The last text starts with a
  // zero byte, so its length of 7 is given; without it the string would end up empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"bad TOML", "musicOn = tru\n"},
      {"unterminated string", "name = \"abc\n"},
      {"duplicate key", "musicOn = true\nmusicOn = false\n"},
      {"not UTF-8", "musicOn = true # \xff\xfe\n"},
      {"binary garbage", std::string("\0\x01\x02\x89PNG", 7)},
  };
  std::filesystem::create_directories(sandbox.config());
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    WriteWholeFile(File(), content);
    // Without this, the "Damaged file" error of the round before would satisfy the check in this
    // one.
    Log::Clear();
    SettingsStore store(File());
    EXPECT_FALSE(store.HasKey("musicOn"));
    EXPECT_TRUE(store.GetBool("musicOn", true));
    EXPECT_EQ(store.GetInt("qualityLevel", 2), 2);
    EXPECT_TRUE(Log::Contains("Damaged file", LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(File()));
    const auto copies = KeptCopies(File());
    ASSERT_FALSE(copies.empty());
    // Copies from earlier rounds are still there. The list runs from oldest to newest, so the last
    // one belongs to this round, and it must match the damaged text byte for byte.
    EXPECT_EQ(ReadWholeFile(copies.back()), content);
    // The next save writes a good file again.
    store.SetBool("musicOn", false);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(SettingsStore(File()).GetBool("musicOn", true));
  }
}

// A hand edit that gets one value wrong costs that value only: it reads as its default, is
// logged, and every other setting in the file stays.
TEST_F(SettingsStoreTest, OneWrongValueFallsBackAloneAndTheOthersAreKept) {
  const std::string good = "cameraOn = false\nstaticBack = true\n";
  const std::vector<std::pair<std::string, std::string>> wrongLines = {
      {"float", "qualityLevel = 2.5\n"},
      {"string", "qualityLevel = \"1\"\n"},
      {"array", "qualityLevel = [1, 2]\n"},
      {"date", "qualityLevel = 1979-05-27\n"},
      {"inline table", "qualityLevel = { level = 1 }\n"},
  };
  std::filesystem::create_directories(sandbox.config());
  for (const auto& [name, wrong] : wrongLines) {
    SCOPED_TRACE(name);
    // The wrong line stands between good ones, so the test covers keys read before it as well as
    // one read after it.
    WriteWholeFile(File(), good + wrong + "musicOn = false\n");
    Log::Clear();
    SettingsStore store(File());
    EXPECT_FALSE(store.HasKey("qualityLevel"));
    EXPECT_EQ(store.GetInt("qualityLevel", 2), 2);
    EXPECT_FALSE(store.GetBool("cameraOn", true));
    EXPECT_TRUE(store.GetBool("staticBack", false));
    EXPECT_FALSE(store.GetBool("musicOn", true));
    EXPECT_TRUE(Log::Contains("\"qualityLevel\"", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("Damaged file", LogLevel::Error));
    EXPECT_TRUE(KeptCopies(File()).empty()) << "a good file is not moved aside";
  }
}

TEST_F(SettingsStoreTest, ASecondDamagedFileGetsItsOwnCopyAndOnlyTheNewestAreKept) {
  std::filesystem::create_directories(sandbox.config());
  std::vector<std::string> contents;
  // Two files more than the limit, so exactly contents[0] and contents[1] have to go. The number
  // in each text makes the copies distinguishable.
  for (std::size_t i = 0; i < kKeptCopiesPerFile + 2; ++i) {
    contents.push_back("damaged number " + std::to_string(i) + " = \n");
    WriteWholeFile(File(), contents.back());
    // No value is asked for: creating the store is enough to have the damaged file moved aside.
    SettingsStore store(File());
  }
  const auto copies = KeptCopies(File());
  // Stops the test on a wrong count, because the loop below relies on it: with N copies, i + 2
  // reaches N + 1, the last index of the N + 2 texts.
  ASSERT_EQ(copies.size(), kKeptCopiesPerFile);
  // Oldest first: the two oldest went, the rest are there in the order they were kept.
  for (std::size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(ReadWholeFile(copies[i]), contents[i + 2]);
}

TEST_F(SettingsStoreTest, OversizedFileCountsAsDamaged) {
  std::filesystem::create_directories(sandbox.config());
  // The run of # characters is a valid TOML comment, so only the size, 6 bytes over the limit, can
  // make this file count as damaged.
  WriteWholeFile(File(), "a = 1\n" + std::string(kMaxKeyValueFileBytes, '#'));
  SettingsStore store(File());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(Log::Contains("larger than", LogLevel::Error));
  EXPECT_EQ(KeptCopies(File()).size(), 1u);
}

TEST_F(SettingsStoreTest, FailedSaveKeepsTheOldFileAndRetriesLater) {
  SettingsStore store(File());
  store.SetInt("qualityLevel", 1);
  ASSERT_TRUE(store.Save());
  store.SetInt("qualityLevel", 3);
  FailAtomicWritesAtForTests(AtomicWriteStep::Rename);
  EXPECT_FALSE(store.Save());
  FailAtomicWritesAtForTests(AtomicWriteStep::None);
  EXPECT_EQ(SettingsStore(File()).GetInt("qualityLevel", -1), 1);
  EXPECT_TRUE(Log::Contains("settings.toml", LogLevel::Error));
  // Nothing is set between the two saves, so the store has to remember after a failure that it
  // still holds an unsaved change. If it forgot, this Save would have nothing to write and the
  // file would keep level 1.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(File()).GetInt("qualityLevel", -1), 3);
}

TEST_F(SettingsStoreTest, UnwritableFolderFailsCleanly) {
  // The config folder's place is taken by a plain file: it cannot be created.
  std::filesystem::create_directories(sandbox.folder().path() / "blocked");
  WriteWholeFile(sandbox.folder().path() / "blocked" / "config", "not a folder");
  SettingsStore store(sandbox.folder().path() / "blocked" / "config" / "settings.toml");
  store.SetBool("musicOn", false);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(Log::Contains("Cannot create folder", LogLevel::Error));
  EXPECT_FALSE(store.GetBool("musicOn", true)) << "the value is still in force in memory";
  EXPECT_EQ(ReadWholeFile(sandbox.folder().path() / "blocked" / "config"), "not a folder");
}

TEST_F(SettingsStoreTest, InstanceFollowsTheStorePaths) {
  SettingsStore::Instance().SetBool("cameraOn", false);
  ASSERT_TRUE(SettingsStore::Instance().Save());
  EXPECT_EQ(SettingsStore::Instance().file(), File());
  EXPECT_TRUE(std::filesystem::exists(File()));

  rp::test::TempFolder other;
  // The shared instance must notice the new folder by itself. No settings file exists there, so
  // the fallback of true comes back instead of the false saved in the sandbox.
  StorePaths::Set(other / "config", other / "data");
  EXPECT_TRUE(SettingsStore::Instance().GetBool("cameraOn", true)) << "a new folder reads its own file";
  StorePaths::Set(sandbox.folder() / "config", sandbox.folder() / "data");
  EXPECT_FALSE(SettingsStore::Instance().GetBool("cameraOn", true));

  // A file changed behind the store's back is read after ResetForTests.
  WriteWholeFile(File(), "cameraOn = true\n");
  // The path is the same as before, so the instance has no reason of its own to read the file
  // again.
  SettingsStore::ResetForTests();
  EXPECT_TRUE(SettingsStore::Instance().GetBool("cameraOn", false));
}

TEST_F(SettingsStoreTest, KeysThatNeedQuotingRoundTrip) {
  // Each key needs quotes in TOML: a bare dot would split the key into nested tables, a quote mark
  // must also be escaped, and an empty or non-ASCII key cannot stand bare. The values run from 1
  // to 5, so mixed-up keys are noticed and none equals the fallback of 0.
  const std::vector<std::string> keys = {"with space", "dotted.key", "quote\"key", "", "ünï"};
  {
    SettingsStore store(File());
    int i = 0;
    for (const auto& key : keys) store.SetInt(key, ++i);
    ASSERT_TRUE(store.Save());
  }
  SettingsStore fresh(File());
  int i = 0;
  for (const auto& key : keys) EXPECT_EQ(fresh.GetInt(key, 0), ++i) << key;
}

}  // namespace
