/*
 * Saves text preferences, reads them back through a newly built store and checks what survives.
 * Building a second store on the same file matters: it has to load from disk, so the checks cover
 * the written TOML and not just values held in memory. Other tests place a hand-written file first
 * and check how damage is handled: an unreadable file is set aside whole, while a single value of
 * the wrong type falls back alone. Problems are expected to show in the log, which is cleared
 * where earlier messages could mislead.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/KeptCopies.h"
#include "support/TempFolder.h"

using namespace rp;
using rp::test::ReadWholeFile;
using rp::test::StoreSandbox;
using rp::test::WriteWholeFile;

namespace {

struct PreferenceStoreTest : ::testing::Test {
  void SetUp() override {
    Log::Clear();
    Log::SetQuiet(true);
  }
  void TearDown() override { Log::SetQuiet(false); }
  std::filesystem::path File() const { return sandbox.config() / "preferences.toml"; }
  // Supplies the config folder that File() points into, and the shared instance in the last test
  // has to land there too.
  StoreSandbox sandbox;
};

TEST_F(PreferenceStoreTest, TypedTextRoundTripsUnchanged) {
  // Each entry strains the TOML quoting differently: quotes and backslashes, line breaks at the
  // start, where a multi-line string would drop one, comment and table signs, control bytes and
  // multi-byte characters.
  const std::vector<std::string> names = {
      "Player 7",
      "say \"hi\" \\ 'there'",
      "line one\nline two\r\n\ttabbed",
      "\nstarts with a newline",
      "\r\nstarts with CR LF",
      "ends with a backslash\\",
      "backslash newline \\\n  indented",
      "<b>bold</b> & [[markup]] {{x}} = 1 # not a comment",
      "\"\"\" ''' triple",
      std::string("nul\0inside", 10),
      "\x01\x1f\x7f controls",
      "日本語 emoji 🏸",
      "",
  };
  {
    // The block ends the writing store before the reading one is built, so the values can come
    // only from the file.
    PreferenceStore store(File());
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_TRUE(store.SetString("k" + std::to_string(i), names[i]));
  }
  PreferenceStore fresh(File());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(fresh.HasKey("k" + std::to_string(i)));
    // "default" differs from each name in the list, so a lost value cannot pass as a saved one.
    EXPECT_EQ(fresh.GetString("k" + std::to_string(i), "default"), names[i]) << i;
  }
  EXPECT_FALSE(Log::Contains("", LogLevel::Error));
}

TEST_F(PreferenceStoreTest, MissingKeyGivesTheDefault) {
  PreferenceStore store(File());
  EXPECT_FALSE(store.HasKey("NickName"));
  EXPECT_EQ(store.GetString("NickName", "fallback"), "fallback");
  EXPECT_EQ(store.GetString("NickName"), "");
}

TEST_F(PreferenceStoreTest, LongValuesAreCutAtACharacterBoundaryAndLogged) {
  PreferenceStore store(File());
  const std::string longAscii(300, 'a');
  store.SetString("NickName", longAscii);
  // The limit is 256 bytes, so 300 letters lose their last 44; the log entry names the key that
  // was cut.
  EXPECT_EQ(PreferenceStore(File()).GetString("NickName"), std::string(256, 'a'));
  EXPECT_TRUE(Log::Contains("\"NickName\"", LogLevel::Error));

  // 255 ASCII bytes then a 3-byte character: the character would pass 256 bytes and is dropped.
  const std::string straddling = std::string(255, 'b') + "語x";
  // 255 + 3 is 258, past the limit, so the cut falls back to 255. The "x" goes as well, although
  // it alone would have fitted.
  store.SetString("NickName", straddling);
  EXPECT_EQ(PreferenceStore(File()).GetString("NickName"), std::string(255, 'b'));
}

TEST_F(PreferenceStoreTest, BytesThatAreNotUtf8AreReplaced) {
  // One replacement character, EF BF BD, stands for each bad byte, not for each bad sequence: the
  // four bytes F4 90 80 80 become four of them.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\xff" "b", "a\xEF\xBF\xBD" "b"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},           // overlong slash
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
      {"end\xE2\x82", "end\xEF\xBF\xBD\xEF\xBF\xBD"},      // cut character
  };
  PreferenceStore store(File());
  for (const auto& [typed, kept] : cases) {
    Log::Clear();
    // Bad bytes do not make the call fail; the repaired text is stored and the log tells of the
    // change.
    ASSERT_TRUE(store.SetString("NickName", typed));
    EXPECT_EQ(PreferenceStore(File()).GetString("NickName"), kept);
    EXPECT_TRUE(Log::Contains("not UTF-8", LogLevel::Error));
  }
}

TEST_F(PreferenceStoreTest, DamagedFilesAreKeptAsideAndReadAsEmpty) {
  // One file lacks its closing quote and the other holds a byte that cannot occur in UTF-8; either
  // spoils the file as a whole.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"bad TOML", "NickName = \"open\n"},
      {"not UTF-8", "NickName = \"\xff\"\n"},
  };
  std::filesystem::create_directories(sandbox.config());
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    WriteWholeFile(File(), content);
    Log::Clear();
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("NickName"));
    EXPECT_EQ(store.GetString("NickName", "none"), "none");
    EXPECT_TRUE(Log::Contains("Damaged file", LogLevel::Error));
    const auto copies = KeptCopies(File());
    ASSERT_FALSE(copies.empty());
    // The second round finds the first round's copy as well, so the last in the list must be the
    // one just made, byte for byte.
    EXPECT_EQ(ReadWholeFile(copies.back()), content);
  }
}

TEST_F(PreferenceStoreTest, AValueThatIsNotTextFallsBackAlone) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"integer value", "NickName = 12\n"},
      {"bool value", "NickName = true\n"},
      {"nested table", "[NickName]\nfirst = \"a\"\n"},
  };
  std::filesystem::create_directories(sandbox.config());
  for (const auto& [name, wrong] : cases) {
    SCOPED_TRACE(name);
    // RoomName has to come first: after a [NickName] header it would belong to that table and no
    // longer be a top-level key.
    WriteWholeFile(File(), "RoomName = \"Court 1\"\n" + wrong);
    Log::Clear();
    PreferenceStore store(File());
    EXPECT_EQ(store.GetString("NickName", "none"), "none");
    EXPECT_EQ(store.GetString("RoomName"), "Court 1");
    EXPECT_TRUE(Log::Contains("\"NickName\"", LogLevel::Error));
    // The file is valid TOML, so one wrong value must not get it set aside.
    EXPECT_TRUE(KeptCopies(File()).empty());
  }
}

TEST_F(PreferenceStoreTest, InstanceSavesIntoTheConfigFolder) {
  ASSERT_TRUE(PreferenceStore::Instance().SetString("NickName", "Ace"));
  // Drops the shared store, so the next Instance() call has to read the name back from disk.
  PreferenceStore::ResetForTests();
  EXPECT_EQ(PreferenceStore::Instance().GetString("NickName"), "Ace");
  EXPECT_EQ(PreferenceStore::Instance().file(), File());
  // The distance between the directory iterator and its end counts the entries; the one allowed is
  // preferences.toml.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sandbox.config()), {}), 1) << "no temporary files";
}

}  // namespace
