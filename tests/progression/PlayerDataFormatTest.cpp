/*
 * Holds the saved player record to one byte format from both sides, writing and reading. A golden
 * file fixes the exact bytes, and round trips show that extreme values survive. Stream then builds
 * variations of the same record: those that keep the format's rules must give the same values, and
 * those that break one must be refused with a fitting reason. Cut, overlong and random input
 * closes the set, where the reader must give no record or one whose values are in range.
 */
#include "progression/PlayerDataFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "setup/Register.h"
#include "support/HexFixture.h"

using namespace rp;
using rp::test::ReadHexFixture;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A new PlayerData starts with the values of the live statics, so the seven numbers are all
// overwritten here. The two bools stay as constructed.
PlayerData Record(int level, float exp, int points, int spd, int acc, int pwr, int nrg) {
  PlayerData data;
  data.level = level;
  data.exp = exp;
  data.points = points;
  data.spdBST = spd;
  data.accBST = acc;
  data.pwrBST = pwr;
  data.nrgBST = nrg;
  return data;
}

// The experience is compared by its bits, so a round trip may not lose even the last digit, and 0
// and -0 count as different. The two bools are not compared.
void ExpectSame(const PlayerData& a, const PlayerData& b) {
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a.exp), std::bit_cast<std::uint32_t>(b.exp));
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.spdBST, b.spdBST);
  EXPECT_EQ(a.accBST, b.accBST);
  EXPECT_EQ(a.pwrBST, b.pwrBST);
  EXPECT_EQ(a.nrgBST, b.nrgBST);
}

// Builds record sequences for the cases the game's writer never makes (members reordered,
// missing or of other types, extra records). Written from the record layout on its own.
struct Member {
  // The value is kept as encoded bytes next to its type tags, so a test can make the tags and the
  // value disagree.
  std::string name;
  std::uint8_t binaryType;
  std::uint8_t primitiveType;
  Bytes value;
};

// Least significant byte first: 7 gives 07 00 00 00. The shifts work on the unsigned value, so -1
// gives four FF bytes.
Bytes Int32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}
// The float's bits travel as an integer: 12.5 is 0x41480000 and is written 00 00 48 41.
Bytes Single(float f) { return Int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f))); }
// The length goes before the text, seven bits to a byte with the lowest first, and the high bit
// says that another byte follows. A length of 227 gives E3 01. The loop runs at least once, so an
// empty string still writes one zero byte.
Bytes Str(const std::string& s) {
  Bytes b;
  std::size_t n = s.size();
  do {
    b.push_back(std::uint8_t((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
    n >>= 7;
  } while (n != 0);
  b.insert(b.end(), s.begin(), s.end());
  return b;
}
void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// The values match Record(7, 12.5f, 3, 10, 7, 5, 5). The rejection cases change members by index,
// such as 1 for exp and 7 for musicBool, so a new order here would make them break the wrong
// member.
std::vector<Member> StandardMembers() {
  return {
      {"level", 0, 8, Int32(7)},    {"exp", 0, 11, Single(12.5f)}, {"points", 0, 8, Int32(3)},
      {"spdBST", 0, 8, Int32(10)},  {"accBST", 0, 8, Int32(7)},    {"pwrBST", 0, 8, Int32(5)},
      {"nrgBST", 0, 8, Int32(5)},   {"musicBool", 0, 1, {0}},      {"firstBool", 0, 1, {0}},
  };
}

// Left at its defaults this builds a readable stream, and a test changes just the part it is
// about.
struct Stream {
  // Two pairs have to agree for the stream to be readable: objectId with rootId, and classLibrary
  // with the id of a library record written earlier.
  std::int32_t major = 1, minor = 0, rootId = 1, objectId = 1, libraryId = 2, classLibrary = 2;
  std::string className = "PlayerData";
  std::vector<Member> members = StandardMembers();
  // Setting this lets the declared count differ from the number of members written.
  std::optional<std::int32_t> memberCount;  // default: members.size()
  // Extra bytes for three places: between library and class, between class and the end byte, and
  // behind the end byte.
  Bytes beforeClass, afterClass, afterEnd;
  bool header = true, library = true, end = true;

  Bytes Build() const {
    Bytes b;
    if (header) {
      // The header is one tag byte and four 32-bit numbers, 17 bytes in all. Later tests count on
      // that length.
      b.push_back(0);
      Append(b, Int32(rootId));
      Append(b, Int32(-1));
      Append(b, Int32(major));
      Append(b, Int32(minor));
    }
    if (library) {
      b.push_back(12);
      Append(b, Int32(libraryId));
      Append(b, Str("Some.Library, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null"));
    }
    Append(b, beforeClass);
    b.push_back(5);
    Append(b, Int32(objectId));
    Append(b, Str(className));
    Append(b, Int32(memberCount.value_or(std::int32_t(members.size()))));
    // Names, both kinds of type tag and values are written as separate blocks in one shared order,
    // so entry i of each block belongs to member i.
    for (const auto& m : members) Append(b, Str(m.name));
    for (const auto& m : members) b.push_back(m.binaryType);
    for (const auto& m : members) b.push_back(m.primitiveType);
    Append(b, Int32(classLibrary));
    for (const auto& m : members) Append(b, m.value);
    Append(b, afterClass);
    if (end) b.push_back(11);
    Append(b, afterEnd);
    return b;
  }
};

TEST(PlayerDataFormat, WritesTheHandWrittenGoldenBytes) {
  const Bytes golden = ReadHexFixture("player_level7.hex");
  // The size is 17 for the header, 71 for the library record, 137 for the class and 1 for the end
  // byte. The offsets in the length prefix test rest on this layout.
  ASSERT_EQ(golden.size(), 226u);
  EXPECT_EQ(SerializePlayerData(Record(7, 12.5f, 3, 10, 7, 5, 5)), golden);
}

TEST(PlayerDataFormat, ReadsTheGoldenBytes) {
  const auto data = ParsePlayerData(ReadHexFixture("player_level7.hex"));
  ASSERT_TRUE(data.has_value());
  ExpectSame(*data, Record(7, 12.5f, 3, 10, 7, 5, 5));
  EXPECT_FALSE(data->musicBool);
  EXPECT_FALSE(data->firstBool);
}

TEST(PlayerDataFormat, ConstructingCopiesTheStatics) {
  ResetRegisterForTests();
  // Seven different values, so two fields copied the wrong way round would show.
  PlayerMovementStatics::playerLevel = 12;
  PlayerMovementStatics::playerEXP = 3.25f;
  PlayerMovementStatics::playerPoints = 9;
  PlayerMovementStatics::speedBoost = 20;
  PlayerMovementStatics::accuracyBoost = 11;
  PlayerMovementStatics::smashPowerBoost = 10;
  PlayerMovementStatics::energyBoost = 5;
  const PlayerData data;
  ExpectSame(data, Record(12, 3.25f, 9, 20, 11, 10, 5));
  EXPECT_FALSE(data.musicBool || data.firstBool);
  ResetRegisterForTests();
}

TEST(PlayerDataFormat, RoundTripsEveryInRangeExtreme) {
  // The rows cover both level limits, the boost caps of 50 and 45, the largest int, and the
  // largest and smallest positive floats. 0.1 has no exact binary form, so its row would show a
  // loss through rounding.
  const PlayerData records[] = {
      Record(1, 0.0f, 0, 0, 0, 0, 0),
      Record(30, 123456.78f, 0, 50, 45, 50, 50),
      Record(30, std::numeric_limits<float>::max(), 2147483647, 0, 0, 0, 0),
      Record(2, std::numeric_limits<float>::denorm_min(), 5, 0, 0, 0, 0),
      Record(15, 0.1f, 1, 13, 40, 2, 14),
  };
  for (const PlayerData& record : records) {
    std::string why;
    const auto back = ParsePlayerData(SerializePlayerData(record), &why);
    ASSERT_TRUE(back.has_value()) << why;
    ExpectSame(*back, record);
  }
}

TEST(PlayerDataFormat, EveryTruncationIsUnreadable) {
  const Bytes golden = ReadHexFixture("player_level7.hex");
  // Runs from the empty input to one byte short of the whole, and each cut must also give an
  // explanation.
  for (std::size_t length = 0; length < golden.size(); ++length) {
    std::string why;
    const Bytes cut(golden.begin(), golden.begin() + std::ptrdiff_t(length));
    EXPECT_FALSE(ParsePlayerData(cut, &why).has_value()) << length;
    EXPECT_FALSE(why.empty()) << length;
  }
}

TEST(PlayerDataFormat, AcceptsWhatTheFormatAllows) {
  std::vector<std::pair<std::string, Stream>> cases;
  {
    Stream s;  // the builder's own spelling of the standard record
    cases.push_back({"standard", s});
  }
  {
    Stream s;
    // The reader has to match members by name, since their positions carry no meaning.
    std::reverse(s.members.begin(), s.members.end());
    cases.push_back({"members in reverse order", s});
  }
  {
    Stream s;
    s.rootId = s.objectId = 77;
    s.libraryId = s.classLibrary = 9;
    cases.push_back({"other ids", s});
  }
  {
    Stream s;
    // A second library record with id 3 follows the usual one, and the class points to it. The
    // reader must therefore remember each library it meets, not just the first.
    s.beforeClass = {12};
    Append(s.beforeClass, Int32(3));
    Append(s.beforeClass, Str(""));
    s.classLibrary = 3;
    cases.push_back({"second library, empty name", s});
  }
  for (const auto& [name, stream] : cases) {
    std::string why;
    const auto data = ParsePlayerData(stream.Build(), &why);
    ASSERT_TRUE(data.has_value()) << name << ": " << why;
    ExpectSame(*data, Record(7, 12.5f, 3, 10, 7, 5, 5));
  }
}

TEST(PlayerDataFormat, RejectsEverythingElse) {
  struct Case {
    std::string name, reason;  // reason: a fragment of the explanation the reader gives
    Stream stream;
  };
  std::vector<Case> cases;
  // Each case starts from a fresh standard stream, so it fails for its own change alone. The
  // reason fragment makes sure that the reader refused it for that change and not for a side
  // effect.
  const auto add = [&](const std::string& name, const std::string& reason, auto change) {
    Stream s;
    change(s);
    cases.push_back({name, reason, s});
  };
  add("wrong class name", "not PlayerData", [](Stream& s) { s.className = "PlayerDatum"; });
  add("namespaced class name", "not PlayerData", [](Stream& s) { s.className = "Game.PlayerData"; });
  add("missing member", "members, not 9", [](Stream& s) { s.members.pop_back(); });
  // Eight names are written but nine announced, so the reader takes the first type tag, a zero, as
  // the length of an empty ninth name.
  add("missing member, count still 9", "unknown member", [](Stream& s) { s.members.erase(s.members.begin() + 2); s.memberCount = 9; });
  add("extra member", "members, not 9", [](Stream& s) { s.members.push_back({"bonus", 0, 8, Int32(1)}); });
  add("renamed member", "unknown member", [](Stream& s) { s.members[0].name = "lvl"; });
  add("duplicated member", "twice", [](Stream& s) { s.members[8] = s.members[7]; });
  // Four more bytes widen the value to the eight that the new tag calls for, so the type is the
  // only thing wrong. The same is done for the double below; an int32 in place of a float needs no
  // padding.
  add("level as int64", "primitive type 9", [](Stream& s) { s.members[0].primitiveType = 9; Append(s.members[0].value, Int32(0)); });
  add("exp as double", "primitive type 6", [](Stream& s) { s.members[1].primitiveType = 6; Append(s.members[1].value, Int32(0)); });
  add("exp as int32", "primitive type 8", [](Stream& s) { s.members[1].primitiveType = 8; });
  add("bool as byte", "primitive type 2", [](Stream& s) { s.members[7].primitiveType = 2; });
  add("member as string", "not a primitive", [](Stream& s) { s.members[2].binaryType = 1; });
  add("boolean value 2", "boolean", [](Stream& s) { s.members[8].value = {2}; });
  add("major version 2", "version 2.0", [](Stream& s) { s.major = 2; });
  add("minor version 1", "version 1.1", [](Stream& s) { s.minor = 1; });
  add("no header", "serialization header", [](Stream& s) { s.header = false; });
  add("no library", "not defined", [](Stream& s) { s.library = false; });
  add("class names an unknown library", "not defined", [](Stream& s) { s.classLibrary = 5; });
  add("class is not the root object", "root object", [](Stream& s) { s.objectId = 2; });
  // Both ids change together, otherwise the mismatch between root and object could be the reason
  // given.
  add("root id 0", "not positive", [](Stream& s) { s.rootId = s.objectId = 0; });
  add("no message end", "no message end", [](Stream& s) { s.end = false; });
  add("bytes after message end", "follow the message end", [](Stream& s) { s.afterEnd = {0}; });
  // With header, library and end switched off, the second stream adds nothing but another class
  // record.
  add("a second object", "more than one object", [](Stream& s) { Stream second;
    second.header = second.library = second.end = false;
    s.afterClass = second.Build(); });
  add("a string object record", "record type 6", [](Stream& s) { s.beforeClass = {6}; Append(s.beforeClass, Int32(4)); Append(s.beforeClass, Str("x")); });
  add("member count -1", "-1 members", [](Stream& s) { s.memberCount = -1; });
  add("member count huge", "2147483647 members", [](Stream& s) { s.memberCount = 0x7FFFFFFF; });
  add("level 0", "level 0", [](Stream& s) { s.members[0].value = Int32(0); });
  // The range cases sit one step outside values that the round trip test accepts, such as level 31
  // against 30 and accuracy 46 against 45.
  add("level 31", "level 31", [](Stream& s) { s.members[0].value = Int32(31); });
  add("level negative", "level -5", [](Stream& s) { s.members[0].value = Int32(-5); });
  // NaN is neither below zero nor above any limit, so a plain comparison would let it through.
  add("exp NaN", "experience", [](Stream& s) { s.members[1].value = Single(std::nanf("")); });
  add("exp infinite", "experience", [](Stream& s) { s.members[1].value = Single(std::numeric_limits<float>::infinity()); });
  add("exp negative", "experience", [](Stream& s) { s.members[1].value = Single(-0.5f); });
  add("points negative", "points -1", [](Stream& s) { s.members[2].value = Int32(-1); });
  add("speed above cap", "speed boost 51", [](Stream& s) { s.members[3].value = Int32(51); });
  add("accuracy above cap", "accuracy boost 46", [](Stream& s) { s.members[4].value = Int32(46); });
  add("power above cap", "smash power boost 51", [](Stream& s) { s.members[5].value = Int32(51); });
  add("energy above cap", "energy boost 51", [](Stream& s) { s.members[6].value = Int32(51); });
  add("energy negative", "energy boost -1", [](Stream& s) { s.members[6].value = Int32(-1); });
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ParsePlayerData(c.stream.Build(), &why).has_value()) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
}

TEST(PlayerDataFormat, HugeOrMalformedLengthPrefixesAreUnreadable) {
  const Bytes golden = ReadHexFixture("player_level7.hex");
  // Header, tag byte and library id come first, which puts the length byte at offset 22. The class
  // name's length byte follows the 71-byte library record in the same way, at offset 93.
  constexpr std::size_t kLibraryNameLength = 17 + 1 + 4;  // the library name's length byte
  constexpr std::size_t kClassNameLength = 17 + 71 + 1 + 4;
  // The fifth byte supplies bits 28 and up: 07 fills them to bit 30, the most a signed 32-bit
  // length can hold, and 0F also sets bit 31.
  const std::vector<Bytes> prefixes = {
      {0xFF, 0xFF, 0xFF, 0xFF, 0x07},        // 2^31 - 1
      {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},        // needs 32 bits
      {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // six bytes
      {0xE3, 0x01},                          // 227: one past the end
  };
  for (const std::size_t at : {kLibraryNameLength, kClassNameLength}) {
    for (const Bytes& prefix : prefixes) {
      Bytes bytes(golden.begin(), golden.begin() + std::ptrdiff_t(at));
      Append(bytes, prefix);
      // The golden file uses a single length byte at both places. The + 1 skips it, so the prefix
      // replaces it and the rest follows unchanged.
      bytes.insert(bytes.end(), golden.begin() + std::ptrdiff_t(at) + 1, golden.end());
      EXPECT_FALSE(ParsePlayerData(bytes).has_value()) << at;
    }
  }
}

TEST(PlayerDataFormat, GarbageIsUnreadable) {
  // A fixed seed gives the same bytes on each run, so a failing round can be repeated from its
  // number.
  std::mt19937 random(1234);
  const Bytes golden = ReadHexFixture("player_level7.hex");
  for (int round = 0; round < 2000; ++round) {
    Bytes bytes(random() % 400);
    for (auto& b : bytes) b = std::uint8_t(random());
    // Random bytes seldom form a header, so every second round with room for it gets the real one.
    // That carries the reader on to the records behind it.
    if (round % 2 == 1 && bytes.size() >= 17) std::copy(golden.begin(), golden.begin() + 17, bytes.begin());
    EXPECT_FALSE(ParsePlayerData(bytes).has_value()) << round;
  }
  // The golden file with a few bytes changed: flips in the library name or a value may stay
  // readable, but what is accepted is always in range, and nothing reads out of bounds.
  for (int round = 0; round < 2000; ++round) {
    Bytes bytes = golden;
    // Makes one to four changes. A position can come up twice or receive the byte it already had,
    // so the data may differ in fewer places, or in none.
    for (int flips = 1 + int(random() % 4); flips > 0; --flips) bytes[random() % bytes.size()] = std::uint8_t(random());
    if (const auto data = ParsePlayerData(bytes)) {
      EXPECT_FALSE(ProgressionRangeProblem(*data).has_value());
    }
  }
}

}  // namespace
