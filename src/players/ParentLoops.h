#pragma once
// Parent loops in a data table whose rows may name the row they extend (RowTables.h): the rule
// tables and the stat tables, which refuse every row on a loop.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rp {

// Every row whose parents lead back to itself, with its own loop written "a -> b -> a"; all are
// found before any is refused, so each row on a loop is named with its own loop. `parentOf(row)`
// gives the row's parent, or an empty string for a row with none or one already refused.
template <class ParentOf>
std::vector<std::pair<std::string_view, std::string>> FindParentLoops(std::span<const std::string_view> rows,
                                                                      ParentOf parentOf) {
  std::vector<std::pair<std::string_view, std::string>> loops;
  for (std::string_view name : rows) {
    std::vector<std::string> chain{std::string(name)};
    for (size_t step = 0; step < rows.size(); ++step) {
      const std::string parent = parentOf(chain.back());
      if (parent.empty()) break;
      chain.push_back(parent);
      if (chain.back() != name) continue;
      std::string loop;
      for (const std::string& link : chain) loop += (loop.empty() ? "" : " -> ") + link;
      loops.emplace_back(name, loop);
      break;
    }
  }
  return loops;
}

}  // namespace rp
