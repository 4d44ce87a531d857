// Which data folder a program reads: an installed copy beside its bin/ folder wherever it was
// unpacked, the source tree only for the build folder's own programs, then the install prefix.
#include <gtest/gtest.h>

#include "platform/core/DataPath.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct DataRootCase : ::testing::Test {
  // A data folder: it holds the bindings file.
  fs::path MakeData(const fs::path& folder) const {
    fs::create_directories(folder);
    rp::test::WriteWholeFile(folder / "input.toml", "");
    return folder;
  }
  fs::path MakeProgram(const fs::path& file) const {
    fs::create_directories(file.parent_path());
    rp::test::WriteWholeFile(file, "");
    return file;
  }
  rp::test::TempFolder temp;
  fs::path root = temp.path();
};

TEST_F(DataRootCase, InstalledProgramsReadTheDataBesideTheirBinFolderAndNeverTheSourceTree) {
  const fs::path source = MakeData(root / "src" / "data");
  const fs::path build = root / "src" / "build";
  const fs::path prefixData = MakeData(root / "usr" / "local" / "share" / "rallypoint");
  // Unpacked somewhere else (a DESTDIR, a moved folder): its own copy, not the prefix's.
  const fs::path unpacked = MakeData(root / "stage" / "usr" / "share" / "rallypoint");
  EXPECT_EQ(rp::ChooseDataRoot(MakeProgram(root / "stage" / "usr" / "bin" / "rallypoint"), prefixData, build, source),
            unpacked);
  // A program with no copy beside it falls back to the install prefix, not the source tree.
  EXPECT_EQ(rp::ChooseDataRoot(MakeProgram(root / "opt" / "bin" / "rallypoint"), prefixData, build, source),
            prefixData);
  // With nothing installed anywhere it names the place beside it, not the source tree.
  fs::remove_all(root / "usr");
  EXPECT_EQ(rp::ChooseDataRoot(root / "opt" / "bin" / "rallypoint", prefixData, build, source),
            root / "opt" / "share" / "rallypoint");
}

TEST_F(DataRootCase, TheBuildFoldersProgramsReadTheSourceTreeBeforeAnInstalledCopy) {
  const fs::path source = MakeData(root / "src" / "data");
  const fs::path build = root / "src" / "build";
  const fs::path prefixData = MakeData(root / "usr" / "local" / "share" / "rallypoint");
  EXPECT_EQ(rp::ChooseDataRoot(MakeProgram(build / "rallypoint"), prefixData, build, source), source);
  EXPECT_EQ(rp::ChooseDataRoot(MakeProgram(build / "tests" / "rallypoint_tests"), prefixData, build, source), source);
  // A folder whose name only starts like the build folder's is not inside it.
  EXPECT_EQ(rp::ChooseDataRoot(MakeProgram(root / "src" / "build-old" / "rallypoint"), prefixData, build, source),
            prefixData);
}

}  // namespace
