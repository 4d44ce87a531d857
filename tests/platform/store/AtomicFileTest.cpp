/*
 * Writes files through the atomic writer and checks that a target ends up either fully replaced or
 * untouched, with no temporary file beside it. Failures are brought about in two ways: a test hook
 * stops the write at a chosen step, and real obstacles in the file system do the rest. Listing the
 * temporary folder after a write shows leftovers, and the log shows whether the failure was
 * explained.
 */
#include "platform/store/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "support/TempFolder.h"

using namespace rp;
using rp::test::ReadWholeFile;
using rp::test::TempFolder;
using rp::test::WriteWholeFile;

namespace {

struct AtomicFileTest : ::testing::Test {
  void SetUp() override {
    Log::Clear();
    Log::SetQuiet(true);
  }
  void TearDown() override {
    // The hook is set through a free function and outlives the test object, so it is reset here
    // even when an assertion ends a test early.
    FailAtomicWritesAtForTests(AtomicWriteStep::None);
    Log::SetQuiet(false);
  }
  TempFolder folder;
};

TEST_F(AtomicFileTest, ReplacesContentAndLeavesNoTemporaryFile) {
  const auto target = folder / "file.bin";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("first")));
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("second, longer")));
  EXPECT_EQ(ReadWholeFile(target), "second, longer");
  // Comparing the whole listing, not just the target, is what exposes a leftover temporary file.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"file.bin"});
}

TEST_F(AtomicFileTest, WritesBinaryBytesExactlyAndCreatesMissingFolders) {
  // The length is given because the text starts with a zero byte, where a plain C string would
  // end: five control or high bytes, a space and "end" make 9.
  const std::string bytes("\0\xff\n\r\x01 end", 9);
  const auto target = folder / "a" / "b" / "file.bin";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view(bytes)));
  EXPECT_EQ(ReadWholeFile(target), bytes);
}

TEST_F(AtomicFileTest, EmptyContentIsAValidFile) {
  const auto target = folder / "empty";
  WriteWholeFile(target, "old");
  // A default string_view has a null data pointer and size 0; the old content must still be
  // replaced.
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view()));
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(ReadWholeFile(target), "");
}

// Each step a full disk, a crash or a permission problem could stop: the old file stays
// whole, nothing temporary is left, the caller hears false and the log says why.
TEST_F(AtomicFileTest, FailureAtAnyStepKeepsTheOldFile) {
  for (AtomicWriteStep step : {AtomicWriteStep::CreateTemp, AtomicWriteStep::Write, AtomicWriteStep::Sync,
                               AtomicWriteStep::Rename}) {
    SCOPED_TRACE(int(step));
    const auto target = folder / "keep.txt";
    WriteWholeFile(target, "old content");
    // Cleared each round, so a message from the previous step cannot satisfy the check below.
    Log::Clear();
    FailAtomicWritesAtForTests(step);
    EXPECT_FALSE(WriteFileAtomically(target, std::string_view("new content")));
    // Switched off before the checks, so the next round starts without a pending failure.
    FailAtomicWritesAtForTests(AtomicWriteStep::None);
    EXPECT_EQ(ReadWholeFile(target), "old content");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.txt"});
    EXPECT_TRUE(Log::Contains("keep.txt", LogLevel::Error));
  }
}

TEST_F(AtomicFileTest, FolderThatCannotExistFailsCleanly) {
  // A folder below a plain file cannot be created, even by root.
  WriteWholeFile(folder / "plain", "x");
  EXPECT_FALSE(WriteFileAtomically(folder / "plain" / "sub" / "file", std::string_view("data")));
  // The write stops while creating the folder, before any temporary file is attempted.
  EXPECT_TRUE(Log::Contains("Cannot create folder", LogLevel::Error));
  EXPECT_EQ(ReadWholeFile(folder / "plain"), "x");
}

TEST_F(AtomicFileTest, ReadOnlyFolderFailsCleanlyAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the step hooks cover this";
  const auto inner = folder / "locked";
  std::filesystem::create_directories(inner);
  WriteWholeFile(inner / "f", "old");
  // Without write permission no new entry can be made in the folder, so the temporary file already
  // fails; the old file itself stays readable.
  std::filesystem::permissions(inner, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(WriteFileAtomically(inner / "f", std::string_view("new")));
  // Write permission is given back so the folder's contents can be deleted afterwards.
  std::filesystem::permissions(inner, std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadWholeFile(inner / "f"), "old");
  EXPECT_TRUE(Log::Contains("Cannot create a temporary file", LogLevel::Error));
}

TEST_F(AtomicFileTest, TargetThatIsAFolderFailsAndRemovesTheTemporaryFile) {
  std::filesystem::create_directories(folder / "taken");
  // A file cannot be renamed over a folder, so this fails late, after the temporary file was
  // written, and its removal is really put to the test.
  EXPECT_FALSE(WriteFileAtomically(folder / "taken", std::string_view("data")));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
}

}  // namespace
