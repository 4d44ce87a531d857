#pragma once
// The values a process keeps outside any scene (frame time, the application's switches, the
// register, the last match, the stores, the online connection) have one reset. Each owner's
// value, or its own reset, is listed once (src/launch/ProcessWideValues.cpp), and ResetAll()
// puts every one back as the program started, so one test process can run its tests in any
// order. The game itself never resets: a value lives as long as the program.
#include <functional>
#include <string>
#include <vector>

namespace rp {

class ProcessWide {
 public:
  // Runs `reset` with every ResetAll(), in the order added.
  static void Add(std::string name, std::function<void()> reset);
  // Remembers `*value` as it is now (while the program starts) and puts it back with every
  // ResetAll().
  template <class T>
  static void Keep(std::string name, T* value) {
    Add(std::move(name), [value, start = *value] { *value = start; });
  }
  static void ResetAll();
  // Every value and reset listed, in order ("Time", "Application::qualityLevel").
  static std::vector<std::string> Names();
};

}  // namespace rp
