// The game binary on a fresh machine: its diagnostics land in the log file of the state folder
// (or of the data folder given on the command line), and the terminal stays quiet unless the
// run is verbose. Every run gets its own temporary home, so no test writes into the real one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct PlaceCase {
  const char* name;
  bool xdgState;   // XDG_STATE_HOME set to <tmp>/xdg-state
  bool dataDir;    // --data-dir <tmp>/data
  bool verbose;    // --verbose
  const char* logUnderTmp;  // where the log must be, relative to the temporary folder
};

class LogPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LogPlaces, TheLogFileHoldsTheDiagnosticsAndTheTerminalOnlyWhatWasAskedFor) {
  const PlaceCase& c = GetParam();
  rp::test::TempFolder tmp;
  const fs::path home = tmp / "home";
  fs::create_directories(home);
  const fs::path terminal = tmp / "stderr.txt";

  // A windowed start on SDL's offscreen driver runs the main menu for a few frames and quits.
  std::string command = "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME=" + home.string() +
                        " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
  if (c.xdgState) command += " XDG_STATE_HOME=" + (tmp / "xdg-state").string();
  command += std::string(" ") + RP_GAME_BINARY + " --frames 5";
  if (c.dataDir) command += " --data-dir " + (tmp / "data").string();
  if (c.verbose) command += " --verbose";
  command += " >/dev/null 2>" + terminal.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << rp::test::ReadWholeFile(terminal);

  const fs::path log = tmp / c.logUnderTmp;
  const std::string logged = rp::test::ReadWholeFile(log);
  EXPECT_NE(logged.find("[error] Save file not found in "), std::string::npos) << log;
  const std::string shown = rp::test::ReadWholeFile(terminal);
  if (c.verbose) {
    EXPECT_NE(shown.find("[error] Save file not found in "), std::string::npos) << shown;
  } else {
    // Nothing at all, but for the one line that says the game plays silently when this
    // machine has no sound device (a person should know why there is no sound).
    std::string silent = rp::AudioSystem::kSilentNotice;
    silent.insert(silent.size() - 1, " (the log " + log.string() + " says why)");
    EXPECT_TRUE(shown.empty() || shown == silent + "\n") << "a first start should print nothing alarming: " << shown;
  }
  // Only the one log: a run given a data folder writes none into the home's state folder.
  if (c.dataDir || c.xdgState) {
    EXPECT_FALSE(fs::exists(home / ".local" / "state"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LogPlaces,
    ::testing::Values(PlaceCase{"FreshHome", false, false, false, "home/.local/state/rallypoint/rallypoint.log"},
                      PlaceCase{"StateHomeSet", true, false, false, "xdg-state/rallypoint/rallypoint.log"},
                      PlaceCase{"DataDirGiven", false, true, false, "data/rallypoint.log"},
                      PlaceCase{"Verbose", false, false, true, "home/.local/state/rallypoint/rallypoint.log"}),
    [](const ::testing::TestParamInfo<PlaceCase>& row) { return std::string(row.param.name); });

// The sound libraries' own lines (ALSA's, OpenAL's) on a windowed first start: in the log file,
// never on the terminal. Without a device the terminal gets the one line saying so and where
// the log is; with one (OpenAL's output-less device) it gets nothing at all.
TEST(FirstStart, TheSoundLibrariesTalkToTheLogNotTheTerminal) {
  struct Case {
    const char* name;
    const char* sound;  // the environment that picks the sound device
    bool device;
  };
  const Case cases[] = {
      // ALSA with an empty configuration knows no device at all, on any machine.
      {"no sound device", "ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=%TMP%/empty.conf", false},
      {"a sound device", "ALSOFT_DRIVERS=null", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rp::test::TempFolder tmp;
    const fs::path home = tmp / "home";
    fs::create_directories(home);
    std::FILE* empty = std::fopen((tmp / "empty.conf").c_str(), "w");
    ASSERT_NE(empty, nullptr);
    std::fclose(empty);
    std::string sound = c.sound;
    if (const auto at = sound.find("%TMP%"); at != std::string::npos) sound.replace(at, 5, tmp.path().string());
    const fs::path terminal = tmp / "stderr.txt";
    const std::string command = "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME=" + home.string() +
                                " SDL_VIDEODRIVER=offscreen " + sound + " " + RP_GAME_BINARY +
                                " --frames 5 >/dev/null 2>" + terminal.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << rp::test::ReadWholeFile(terminal);
    const fs::path log = home / ".local/state/rallypoint/rallypoint.log";
    const std::string logged = rp::test::ReadWholeFile(log);
    const std::string shown = rp::test::ReadWholeFile(terminal);
    if (c.device) {
      EXPECT_EQ(shown, "");
      EXPECT_EQ(logged.find("No sound device"), std::string::npos) << logged;
    } else {
      std::string silent = rp::AudioSystem::kSilentNotice;
      silent.insert(silent.size() - 1, " (the log " + log.string() + " says why)");
      EXPECT_EQ(shown, silent + "\n");
      EXPECT_NE(logged.find("[debug] audio: ALSA lib"), std::string::npos) << "the library's reason is kept: " << logged;
      EXPECT_NE(logged.find("No sound device found"), std::string::npos) << logged;
    }
  }
}

}  // namespace
