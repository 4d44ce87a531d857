// Where diagnostic lines go: every line into the log file, only warnings onto the terminal
// unless the run is verbose.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "support/TempFolder.h"

namespace rp {
namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// One row gives the two switches and which of the three levels should then reach stderr. Errors
// have their own column because they follow the debug rule, not the warning rule: a normal run
// prints warnings but not errors.
struct TerminalCase {
  const char* name;
  bool verbose;
  bool quiet;
  bool debugShown, errorShown, warningShown;
};

class LogTerminal : public ::testing::TestWithParam<TerminalCase> {
 protected:
  // Verbose and quiet belong to Log itself, not to the fixture, so they outlast a test. Left as
  // the Quiet row sets them, they would silence the terminal for whatever test runs next in the
  // process.
  void TearDown() override {
    Log::SetVerbose(false);
    Log::SetQuiet(false);
  }
};

TEST_P(LogTerminal, ShowsOnlyWhatThePersonShouldSee) {
  const TerminalCase& c = GetParam();
  Log::SetVerbose(c.verbose);
  Log::SetQuiet(c.quiet);
  ::testing::internal::CaptureStderr();
  Log::Debug("a debug line");
  Log::Error("an error line");
  Log::Warning("a warning line");
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Has(shown, "[debug] a debug line"), c.debugShown) << shown;
  EXPECT_EQ(Has(shown, "[error] an error line"), c.errorShown) << shown;
  EXPECT_EQ(Has(shown, "[warning] a warning line"), c.warningShown) << shown;
  // Whatever the terminal shows, every line is kept.
  EXPECT_TRUE(Log::Contains("a debug line", LogLevel::Debug));
  EXPECT_TRUE(Log::Contains("an error line", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("a warning line", LogLevel::Warning));
}

// The row name becomes the test's suffix, so names must be unique and use only characters that are
// legal in an identifier.
INSTANTIATE_TEST_SUITE_P(Modes, LogTerminal,
                         ::testing::Values(TerminalCase{"Normal", false, false, false, false, true},
                                           TerminalCase{"Verbose", true, false, true, true, true},
                                           TerminalCase{"Quiet", false, true, false, false, false}),
                         [](const ::testing::TestParamInfo<TerminalCase>& row) { return std::string(row.param.name); });

// The fixture shares its name with the class under test. Inside these tests a bare LogFile means
// the fixture, so calls to the real one must be written rp::LogFile.
class LogFile : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves the test early, and before the temporary folder member is
  // destroyed, so the log is closed before its folder goes.
  void TearDown() override {
    rp::LogFile::Close();
    Log::SetQuiet(false);
  }
  test::TempFolder folder;
};

TEST_F(LogFile, ReceivesEveryLevelAndTheLinesFromBeforeItOpened) {
  // Empties the memory of lines left by earlier tests, so the error logged next is what Open has
  // to carry into the new file.
  Log::Clear();
  Log::Error("said before the file opened");
  const auto file = folder / "state" / "rallypoint" / "rallypoint.log";  // folders made on open
  ASSERT_TRUE(rp::LogFile::Open(file));
  EXPECT_EQ(rp::LogFile::Path(), file);
  Log::Debug("a debug line for the file");
  Log::Warning("a warning line for the file");
  rp::LogFile::Close();
  Log::Error("said after the file closed");

  const std::string text = test::ReadWholeFile(file);
  EXPECT_TRUE(Has(text, "[error] said before the file opened")) << text;
  EXPECT_TRUE(Has(text, "[debug] a debug line for the file")) << text;
  EXPECT_TRUE(Has(text, "[warning] a warning line for the file")) << text;
  EXPECT_FALSE(Has(text, "after the file closed")) << text;
  EXPECT_TRUE(rp::LogFile::Path().empty());
}

TEST_F(LogFile, EachRunStartsAFreshFileAndKeepsThePreviousOne) {
  const auto file = folder / "rallypoint.log";
  Log::Clear();
  ASSERT_TRUE(rp::LogFile::Open(file));
  Log::Error("first run");
  rp::LogFile::Close();
  // Stands in for a new process. Open writes the lines already in memory into the file, so without
  // this "first run" would turn up in the second file too and the check below would fail.
  Log::Clear();
  ASSERT_TRUE(rp::LogFile::Open(file));
  Log::Error("second run");
  rp::LogFile::Close();

  const std::string now = test::ReadWholeFile(file);
  const std::string before = test::ReadWholeFile(folder / "rallypoint.log.1");
  EXPECT_TRUE(Has(now, "second run"));
  EXPECT_FALSE(Has(now, "first run"));
  EXPECT_TRUE(Has(before, "first run"));
}

TEST_F(LogFile, AnUnwritablePlaceIsAWarningAndTheLinesStayInMemory) {
  // An ordinary file sits where the log's parent folder would have to be, so opening fails
  // whatever rights the user running the tests has.
  test::WriteWholeFile(folder / "not-a-folder", "x");
  Log::SetQuiet(true);
  EXPECT_FALSE(rp::LogFile::Open(folder / "not-a-folder" / "rallypoint.log"));
  EXPECT_TRUE(Log::Contains("Cannot keep a log at", LogLevel::Warning));
  EXPECT_TRUE(rp::LogFile::Path().empty());
  Log::Error("still kept");
  EXPECT_TRUE(Log::Contains("still kept", LogLevel::Error));
}

}  // namespace
}  // namespace rp
