#pragma once
// Reads a hand-written hex fixture: "#" starts a comment to the end of the line, whitespace
// is ignored, the rest is pairs of hex digits.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rp::test {

inline std::vector<std::uint8_t> ReadHexFixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(RP_TEST_FIXTURES) / name);
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  std::string digits, line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    for (const char c : line)
      if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
  }
  EXPECT_EQ(digits.size() % 2, 0u) << name << " has an odd number of hex digits";
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

}  // namespace rp::test
