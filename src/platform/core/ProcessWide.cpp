/*
 * Keeps a process-wide list of named reset functions and runs them in the order they were added.
 */
#include "platform/core/ProcessWide.h"

#include <utility>

namespace rp {
namespace {

struct Entry {
  std::string name;
  std::function<void()> reset;
};

// A function-local static, so registrations made during static initialisation find the list
// already built.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void ProcessWide::Add(std::string name, std::function<void()> reset) {
  Entries().push_back({std::move(name), std::move(reset)});
}

void ProcessWide::ResetAll() {
  for (const Entry& entry : Entries()) entry.reset();
}

std::vector<std::string> ProcessWide::Names() {
  std::vector<std::string> names;
  for (const Entry& entry : Entries()) names.push_back(entry.name);
  return names;
}

}  // namespace rp
