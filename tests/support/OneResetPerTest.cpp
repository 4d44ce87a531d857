// Before every test the process is put back as a fresh start of the test program: every
// process-wide value of the game (launch/ProcessWideValues.h) and the environment as it was
// once the global set-up (the stores pointed away from home) had run. So the whole binary
// passes in one process, in any order (CI runs it shuffled), as well as one test per process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <map>
#include <string>

#include "launch/ProcessWideValues.h"

extern char** environ;

namespace {

using Environment = std::map<std::string, std::string>;

Environment ReadEnvironment() {
  Environment out;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text(*entry);
    const auto equals = text.find('=');
    if (equals != std::string::npos) out[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return out;
}

void RestoreEnvironment(const Environment& start) {
  for (const auto& [name, value] : ReadEnvironment())
    if (!start.count(name)) ::unsetenv(name.c_str());
  for (const auto& [name, value] : start) ::setenv(name.c_str(), value.c_str(), 1);
}

class OneResetPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnEnvironmentsSetUpEnd(const ::testing::UnitTest&) override { start_ = ReadEnvironment(); }
  void OnTestStart(const ::testing::TestInfo&) override {
    RestoreEnvironment(start_);
    // Hints a test gave SDL (a video driver, joystick options) are read at SDL's next init.
    SDL_ResetHints();
    rp::ResetProcessWideValues();
  }

 private:
  Environment start_;
};

[[maybe_unused]] const bool kAppended = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OneResetPerTest);
  return true;
}();

}  // namespace
