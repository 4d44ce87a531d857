/*
 * Checks where the config, data and state folders end up: in the XDG folders, under HOME, under
 * the current folder when neither is set, or where the caller puts them. Each test changes the
 * environment first and then calls ResetToDefaults or Set, which work the folders out from it.
 * ScopedEnv undoes the changes when the test ends.
 */
#include "platform/store/StorePaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string, because the pointer from getenv may stop being valid
    // once setenv changes that variable.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    // Undone in reverse because one name can be set twice. With XDG_CONFIG_HOME set to "xc" and
    // then to "", the saved values are the original and "xc"; going backwards ends on the
    // original, going forwards would leave "xc".
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
    // Comes after the variables are back, since StorePaths would otherwise keep pointing at
    // folders of the finished test.
    rp::test::PointStoresAwayFromHome();
  }

 private:
  // An empty optional means the variable was not set at all, which is restored by unsetting it and
  // not by an empty value.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(StorePaths, DefaultsFollowXdgThenHome) {
  rp::test::TempFolder folder;
  ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", (folder / "xc").c_str());
  env.Set("XDG_DATA_HOME", (folder / "xd").c_str());
  env.Set("XDG_STATE_HOME", (folder / "xs").c_str());
  StorePaths::ResetToDefaults();
  EXPECT_EQ(StorePaths::configDir(), folder / "xc" / "rallypoint");
  EXPECT_EQ(StorePaths::dataDir(), folder / "xd" / "rallypoint");
  EXPECT_EQ(StorePaths::stateDir(), folder / "xs" / "rallypoint");

  // An empty variable counts as not set: the config folder falls back to HOME just as the two
  // unset ones do.
  env.Set("XDG_CONFIG_HOME", "");
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("XDG_STATE_HOME", nullptr);
  env.Set("HOME", folder.path().c_str());
  StorePaths::ResetToDefaults();
  EXPECT_EQ(StorePaths::configDir(), folder / ".config" / "rallypoint");
  EXPECT_EQ(StorePaths::dataDir(), folder.path() / ".local" / "share" / "rallypoint");
  EXPECT_EQ(StorePaths::stateDir(), folder.path() / ".local" / "state" / "rallypoint");
}

TEST(StorePaths, WithoutHomeFallsBackUnderTheCurrentFolderAndLogs) {
  ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", nullptr);
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("XDG_STATE_HOME", nullptr);
  env.Set("HOME", nullptr);
  Log::Clear();
  Log::SetQuiet(true);
  StorePaths::ResetToDefaults();
  const auto here = std::filesystem::current_path();
  EXPECT_EQ(StorePaths::configDir(), here / ".rallypoint" / "config");
  EXPECT_EQ(StorePaths::dataDir(), here / ".rallypoint" / "data");
  EXPECT_EQ(StorePaths::stateDir(), here / ".rallypoint" / "state");
  EXPECT_TRUE(Log::Contains("HOME is set", LogLevel::Error));
  EXPECT_FALSE(std::filesystem::exists(here / ".rallypoint")) << "folders are made on first write only";

  // Both folders given on the command line: no default is needed, so nothing is logged.
  rp::test::TempFolder folder;
  Log::Clear();
  // HOME is still unset here. The state folder needs no default either, because it follows a data
  // folder that was given.
  StorePaths::Set(folder / "c", folder / "d");
  EXPECT_FALSE(Log::Contains("HOME", LogLevel::Error));
  EXPECT_EQ(StorePaths::configDir(), folder / "c");
  Log::SetQuiet(false);
}

TEST(StorePaths, CommandLineOverridesAreAbsoluteAndEachIsOptional) {
  rp::test::TempFolder folder;
  ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", (folder / "xc").c_str());
  env.Set("XDG_DATA_HOME", (folder / "xd").c_str());
  env.Set("XDG_STATE_HOME", (folder / "xs").c_str());
  const auto before = StorePaths::generation();
  // The trailing slash has to go, as a path "cfg/" does not compare equal to "cfg". The empty
  // second argument leaves the data folder at its default.
  StorePaths::Set(folder / "cfg/", {});
  EXPECT_NE(StorePaths::generation(), before);
  EXPECT_EQ(StorePaths::configDir(), folder / "cfg");
  EXPECT_EQ(StorePaths::dataDir(), folder / "xd" / "rallypoint");
  EXPECT_EQ(StorePaths::stateDir(), folder / "xs" / "rallypoint");
  EXPECT_EQ(DataFolderFile("player.qzr"), (folder / "xd" / "rallypoint").string() + "/player.qzr");
  // A data folder given on the command line holds the log as well.
  StorePaths::Set({}, folder / "given");
  EXPECT_EQ(StorePaths::stateDir(), folder / "given");

  // Relative folders are resolved against the current folder, and none of this creates them.
  StorePaths::Set("relative/config", "relative/data");
  EXPECT_EQ(StorePaths::configDir(), std::filesystem::current_path() / "relative" / "config");
  EXPECT_TRUE(StorePaths::dataDir().is_absolute());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "relative"));
}

}  // namespace
