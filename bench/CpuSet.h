#pragma once
// Which CPUs a bench process may run on: "0-3", "0,2,8-11". Lets the network benches give
// the server and its clients cores of their own, so neither's delays hide in the other's.
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace rp::bench {

// The CPUs of a list; nothing for a list that is not one (empty, a bad number, a range
// running backwards, a CPU beyond what the system can name).
inline std::optional<std::vector<int>> ParseCpuList(const std::string& text) {
  std::vector<int> cpus;
  std::istringstream parts(text);
  for (std::string part; std::getline(parts, part, ',');) {
    const std::size_t dash = part.find('-');
    const auto number = [](const std::string& s) -> std::optional<int> {
      if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      const int n = std::atoi(s.c_str());
      return n < CPU_SETSIZE ? std::optional<int>(n) : std::nullopt;
    };
    const std::optional<int> from = number(part.substr(0, dash));
    const std::optional<int> to = dash == std::string::npos ? from : number(part.substr(dash + 1));
    if (!from || !to || *to < *from) return std::nullopt;
    for (int c = *from; c <= *to; ++c) cpus.push_back(c);
  }
  if (cpus.empty()) return std::nullopt;
  return cpus;
}

// Keeps the calling process (and the threads it starts from now on) on those CPUs; false
// when the system refuses (a CPU it does not have or does not let this process use).
inline bool PinTo(const std::vector<int>& cpus) {
  if (cpus.empty()) return true;
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int c : cpus) CPU_SET(c, &set);
  return sched_setaffinity(0, sizeof set, &set) == 0;
}

inline std::string CpuListText(const std::vector<int>& cpus) {
  if (cpus.empty()) return "any";
  std::string text;
  for (std::size_t i = 0; i < cpus.size();) {
    std::size_t j = i;
    while (j + 1 < cpus.size() && cpus[j + 1] == cpus[j] + 1) ++j;
    text += (text.empty() ? "" : ",") + std::to_string(cpus[i]) + (j > i ? "-" + std::to_string(cpus[j]) : "");
    i = j + 1;
  }
  return text;
}

}  // namespace rp::bench
