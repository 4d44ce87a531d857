// The game reads its data files through DataTree: a value is handed out only as the kind it
// is (a whole number may be read as a number, nothing else converts), a missing key or index
// is an empty node at any depth, and a file that does not parse says why and reads as empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/DataTree.h"

using namespace rp;

namespace {

// Feeds small TOML texts to DataTree and checks what its nodes hand back. Two tests parse this
// shared text and walk it from root(): one checks which typed reads each kind of value answers,
// the other checks absent keys and indices, dotted paths and iteration. The last test brings its
// own inputs and checks the error string, which is filled on failure and left alone on success.
constexpr const char* kFile = R"(
whole = 3
half = 2.5
flag = true
name = "Coach"
list = [1, 2.5, "three"]

[court.lights]
spots = [[1, 2, 3], [4, 5, 6]]
b = 1
a = 2
)";

// Each bool says whether that typed read must return a value. Lists, tables and missing keys
// expect four times false.
struct KindCase {
  const char* key;
  bool number, integer, flag, text;
};

TEST(DataTree, ValuesAreHandedOutOnlyAsTheirOwnKind) {
  std::string error;
  const DataTree tree = DataTree::Parse(kFile, "test.toml", &error);
  // Stops here if the shared text itself fails to parse, since each check below would then fail
  // for the wrong reason.
  ASSERT_EQ(error, "");
  const DataNode root = tree.root();
  const KindCase cases[] = {
      {"whole", true, true, false, false},
      {"half", true, false, false, false},
      {"flag", false, false, true, false},
      {"name", false, false, false, true},
      {"list", false, false, false, false},
      {"court", false, false, false, false},
      {"missing", false, false, false, false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.key);
    const DataNode n = root[c.key];
    EXPECT_EQ(n.Number().has_value(), c.number);
    EXPECT_EQ(n.Integer().has_value(), c.integer);
    EXPECT_EQ(n.Flag().has_value(), c.flag);
    EXPECT_EQ(n.Text().has_value(), c.text);
  }
  EXPECT_DOUBLE_EQ(*root["whole"].Number(), 3.0) << "a whole number reads as a number";
  EXPECT_EQ(*root["name"].Text(), "Coach");
  EXPECT_TRUE(root["list"].IsList());
  EXPECT_EQ(root["list"].size(), 3u);
  EXPECT_FALSE(root["list"][2].Number().has_value()) << "a text item is no number";
}

TEST(DataTree, MissingKeysAndIndicesAreEmptyAtAnyDepth) {
  const DataTree tree = DataTree::Parse(kFile, "test.toml", nullptr);
  const DataNode root = tree.root();
  EXPECT_TRUE(root["court"]["lights"].IsTable());
  EXPECT_FALSE(root["court"]["nothing"]["deeper"]);
  EXPECT_FALSE(root["list"][3]) << "past the end";
  EXPECT_FALSE(root["whole"]["key"]) << "a value has no keys";
  EXPECT_FALSE(root["court"][0]) << "a table has no indices";
  EXPECT_EQ(root["whole"].size(), 0u);
  // Indices count from 0 in the path as well as in operator[]: spots[1] is [4, 5, 6], and its item
  // 2 is 6.
  EXPECT_EQ(*root.AtPath("court.lights.spots[1]")[2].Integer(), 6);
  EXPECT_FALSE(root.AtPath("court.lights.spots[7]"));
  EXPECT_FALSE(DataNode()["anything"]);

  std::vector<std::string> keys;
  // The text lists spots, b, a, so the sorted result shows that iteration does not follow the
  // file's order. Each key is copied into a string, as a string_view owns nothing.
  root["court"]["lights"].ForEachEntry([&](std::string_view key, DataNode) { keys.emplace_back(key); });
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "spots"})) << "in the tree's key order";
}

TEST(DataTree, AFileThatDoesNotParseSaysWhyAndReadsAsEmpty) {
  std::string error;
  const DataTree broken = DataTree::Parse("speed = = 3\n", "broken.toml", &error);
  EXPECT_NE(error, "");
  EXPECT_TRUE(broken.root().IsTable());
  EXPECT_EQ(broken.root().size(), 0u);

  error.clear();
  const DataTree absent = DataTree::ParseFile(std::filesystem::path("/nonexistent/folder/none.toml"), &error);
  EXPECT_NE(error, "") << "a file that cannot be opened is a fault too";
  EXPECT_EQ(absent.root().size(), 0u);

  // Starts non-empty so that a parser which merely cleared the message on success would be caught.
  std::string untouched = "kept";
  DataTree::Parse("a = 1\n", "fine.toml", &untouched);
  EXPECT_EQ(untouched, "kept") << "a file that parses leaves the message alone";
}

}  // namespace
