/*
 * Converts a progression record to bytes and back. SerializePlayerData pushes a fixed sequence of
 * records through Writer; ParsePlayerData walks the bytes with Reader, one record type at a time,
 * and hands the class record to ReadPlayerDataClass. Both sides share the kMembers table, which
 * ties names, types and switch indexes together. Failures inside the parser return an empty
 * optional through Fail or Cut, which also fill in the reason, and a record is returned only after
 * ProgressionRangeProblem finds nothing wrong.
 */
#include "progression/PlayerDataFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string_view>

#include "progression/Progression.h"

namespace rp {
namespace {

// Record types and primitive types of the format that this file uses.
constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryLibrary = 12;
constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr std::uint8_t kPrimitiveBoolean = 1;
constexpr std::uint8_t kPrimitiveInt32 = 8;
constexpr std::uint8_t kPrimitiveSingle = 11;

// The root id is written in both the header and the class record, and the reader refuses a class
// whose id differs from the header's.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kClassName = "PlayerData";

// A generous bound on binary-library records before the class record; ours writes one.
constexpr int kMaxLibraries = 64;

struct Member {
  std::string_view name;
  std::uint8_t primitiveType;
};
// The position in this table is the member's index everywhere below. The writer emits names and
// types in this order and then the values by hand in the same order, and the reader's switch uses
// the same numbers, so a change here needs matching changes in both.
constexpr std::array<Member, 9> kMembers = {{
    {"level", kPrimitiveInt32},
    {"exp", kPrimitiveSingle},
    {"points", kPrimitiveInt32},
    {"spdBST", kPrimitiveInt32},
    {"accBST", kPrimitiveInt32},
    {"pwrBST", kPrimitiveInt32},
    {"nrgBST", kPrimitiveInt32},
    {"musicBool", kPrimitiveBoolean},
    {"firstBool", kPrimitiveBoolean},
}};

// ---- writing ----

class Writer {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first, whatever the machine's own byte order: 300 is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) Byte(std::uint8_t(bits >> shift));
  }
  void Single(float value) { Int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value))); }
  void String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      // Seven bits go into each byte, lowest first, and the high bit says that more follow. A
      // length of 300 becomes AC 02; a length of 0 still writes one zero byte, which is why the
      // loop tests at its end.
      std::uint8_t low = length & 0x7F;
      length >>= 7;
      Byte(length != 0 ? std::uint8_t(low | 0x80) : low);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// ---- reading ----

// Every read checks what is left; after a failure all later reads fail too.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Byte(std::uint8_t& value) {
    if (left() < 1) return false;
    value = bytes_[at_++];
    return true;
  }
  bool Int32(std::int32_t& value) {
    if (left() < 4) return false;
    std::uint32_t bits = 0;
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more doesn't
    // shift into the sign of an int.
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(bytes_[at_ + std::size_t(i)]) << (8 * i);
    at_ += 4;
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  bool Single(float& value) {
    std::int32_t bits = 0;
    if (!Int32(bits)) return false;
    value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    return true;
  }
  // The 7-bit length takes at most 5 bytes and must fit a positive 32-bit int.
  bool String(std::string_view& text) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t part = 0;
      if (!Byte(part)) return false;
      // Four bytes already carry 28 bits, so the fifth may add only three more, for 31 in total.
      // The same test refuses a continuation bit in the fifth byte, which is what ends the loop
      // and keeps the shift at 28 or less.
      if (i == 4 && part > 0x07) return false;
      length |= std::uint32_t(part & 0x7F) << (7 * i);
      if ((part & 0x80) == 0) break;
    }
    // Compares with what is left instead of adding the length to the position, so no sum can
    // overflow.
    if (length > left()) return false;
    // The view points into the input bytes and copies nothing, so it is valid only while those
    // bytes are.
    text = std::string_view(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return true;
  }
  std::size_t left() const { return bytes_.size() - at_; }
  std::size_t at() const { return at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// The reason is optional: a null pointer just drops the text.
std::optional<PlayerData> Fail(std::string* whyUnreadable, std::string why) {
  if (whyUnreadable) *whyUnreadable = std::move(why);
  return std::nullopt;
}

// For data that runs out early; size is the length of the whole input, not the position reached.
std::optional<PlayerData> Cut(std::string* whyUnreadable, std::size_t size, const char* where) {
  return Fail(whyUnreadable, std::string("the data ends inside ") + where + " (" + std::to_string(size) + " bytes)");
}

// Returns the index in kMembers, or -1 for an unknown name; the match is exact, including case.
int MemberIndex(std::string_view name) {
  for (std::size_t i = 0; i < kMembers.size(); ++i)
    if (kMembers[i].name == name) return int(i);
  return -1;
}

// The class record of the root object and the member values that follow it; libraries are
// those defined so far.
std::optional<PlayerData> ReadPlayerDataClass(Reader& in, std::int32_t rootId,
                                              const std::vector<std::int32_t>& libraries, std::string* whyUnreadable,
                                              std::size_t size) {
  std::int32_t objectId = 0, memberCount = 0;
  std::string_view className;
  if (!in.Int32(objectId) || !in.String(className) || !in.Int32(memberCount)) {
    return Cut(whyUnreadable, size, "the class record");
  }
  if (objectId != rootId) return Fail(whyUnreadable, "the class record is not the root object");
  if (className != kClassName) {
    // The name comes from the file and may be very long, so at most 64 bytes of it enter the
    // message.
    return Fail(whyUnreadable, "the class is \"" + std::string(className.substr(0, 64)) + "\", not PlayerData");
  }
  // Must hold before the names are read, because the loops below run over arrays of exactly that
  // size.
  if (memberCount != std::int32_t(kMembers.size())) {
    return Fail(whyUnreadable, "the class has " + std::to_string(memberCount) + " members, not 9");
  }

  // order[i]: which PlayerData member the i-th member in the file is.
  std::array<int, kMembers.size()> order{};
  // Nine names, all known and none repeated, can only be the full set, so a missing member needs
  // no check of its own.
  std::array<bool, kMembers.size()> seen{};
  for (auto& index : order) {
    std::string_view name;
    if (!in.String(name)) return Cut(whyUnreadable, size, "the member names");
    index = MemberIndex(name);
    if (index < 0) return Fail(whyUnreadable, "unknown member \"" + std::string(name.substr(0, 64)) + "\"");
    if (seen[std::size_t(index)]) return Fail(whyUnreadable, "member \"" + std::string(name) + "\" appears twice");
    seen[std::size_t(index)] = true;
  }
  // The file holds its types in columns: the binary types of all members first, then all the
  // primitive types. Both columns follow the file's own member order, so each entry is checked
  // through order. A file that lists exp first has order[0] = 1 and must give a single as its
  // first primitive type.
  for (const int index : order) {
    std::uint8_t binaryType = 0;
    if (!in.Byte(binaryType)) return Cut(whyUnreadable, size, "the member types");
    if (binaryType != kBinaryTypePrimitive) {
      const std::string name(kMembers[std::size_t(index)].name);
      return Fail(whyUnreadable, "member \"" + name + "\" is not a primitive");
    }
  }
  for (const int index : order) {
    std::uint8_t primitiveType = 0;
    if (!in.Byte(primitiveType)) return Cut(whyUnreadable, size, "the member types");
    if (primitiveType != kMembers[std::size_t(index)].primitiveType) {
      const std::string name(kMembers[std::size_t(index)].name);
      return Fail(whyUnreadable, "member \"" + name + "\" has primitive type " + std::to_string(primitiveType));
    }
  }
  std::int32_t libraryId = 0;
  if (!in.Int32(libraryId)) return Cut(whyUnreadable, size, "the class record");
  // Only libraries read before this record count, so a library record placed after the class
  // doesn't satisfy it.
  if (std::find(libraries.begin(), libraries.end(), libraryId) == libraries.end()) {
    return Fail(whyUnreadable,
                "the class names library " + std::to_string(libraryId) + ", which is not defined before it");
  }

  // The constructor fills the record with the game's current progression. All seven of those
  // values are overwritten below, since order names each member once, and a failed read returns
  // nothing, so current values can't pass for loaded ones.
  PlayerData data;
  data.musicBool = data.firstBool = false;
  for (const int index : order) {
    std::uint8_t flag = 0;
    bool ok = true;
    // The cases are kMembers indexes, not file positions, so values land in the right member
    // whatever order the file uses. The default covers 7 and 8, the two booleans.
    switch (index) {
      case 0: ok = in.Int32(data.level); break;
      case 1: ok = in.Single(data.exp); break;
      case 2: ok = in.Int32(data.points); break;
      case 3: ok = in.Int32(data.spdBST); break;
      case 4: ok = in.Int32(data.accBST); break;
      case 5: ok = in.Int32(data.pwrBST); break;
      case 6: ok = in.Int32(data.nrgBST); break;
      default:
        ok = in.Byte(flag);
        // Only 0 and 1 are accepted. The test on ok comes first because flag holds no file data
        // after a failed read.
        if (ok && flag > 1) return Fail(whyUnreadable, "a boolean member holds " + std::to_string(flag));
        (index == 7 ? data.musicBool : data.firstBool) = flag == 1;
        break;
    }
    if (!ok) return Cut(whyUnreadable, size, "the member values");
  }
  return data;
}

}  // namespace

// Writes without checking ranges: a record with an out-of-range value still becomes bytes, but
// ParsePlayerData will refuse them. Callers that need a loadable result can ask
// ProgressionRangeProblem first.
std::vector<std::uint8_t> SerializePlayerData(const PlayerData& data) {
  Writer out;
  out.Byte(kSerializedStreamHeader);
  out.Int32(kRootId);
  out.Int32(kHeaderId);
  out.Int32(1);  // major version
  out.Int32(0);  // minor version

  // The library record must come before the class record, which refers to it by id.
  out.Byte(kBinaryLibrary);
  out.Int32(kLibraryId);
  out.String(kPlayerDataLibraryName);

  out.Byte(kClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(kClassName);
  out.Int32(std::int32_t(kMembers.size()));
  // Names, binary types and primitive types are three separate runs of nine, not nine groups of
  // three.
  for (const Member& member : kMembers) out.String(member.name);
  for (std::size_t i = 0; i < kMembers.size(); ++i) out.Byte(kBinaryTypePrimitive);
  for (const Member& member : kMembers) out.Byte(member.primitiveType);
  out.Int32(kLibraryId);

  // The values carry no names or tags, so their order alone identifies them and must stay that of
  // kMembers.
  out.Int32(data.level);
  out.Single(data.exp);
  out.Int32(data.points);
  out.Int32(data.spdBST);
  out.Int32(data.accBST);
  out.Int32(data.pwrBST);
  out.Int32(data.nrgBST);
  out.Byte(data.musicBool ? 1 : 0);
  out.Byte(data.firstBool ? 1 : 0);

  out.Byte(kMessageEnd);
  return out.Take();
}

// The bytes are read once, front to back. The record is held back until the message end and the
// range check have both passed, so a caller never gets a partly accepted one.
std::optional<PlayerData> ParsePlayerData(std::span<const std::uint8_t> bytes, std::string* whyUnreadable) {
  Reader in(bytes);
  const auto cut = [&](const char* where) { return Cut(whyUnreadable, bytes.size(), where); };

  std::uint8_t recordType = 0;
  if (!in.Byte(recordType)) return Fail(whyUnreadable, "the file is empty");
  if (recordType != kSerializedStreamHeader) {
    return Fail(whyUnreadable, "it does not start with a serialization header");
  }
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) return cut("the header");
  if (major != 1 || minor != 0) {
    return Fail(whyUnreadable, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
  }
  // Any positive root id will do, not just the one the writer uses; the class record must then
  // repeat it.
  if (rootId <= 0) return Fail(whyUnreadable, "the root object id is not positive");

  std::vector<std::int32_t> libraries;
  std::optional<PlayerData> record;
  // Every pass consumes at least the type byte or returns, so the loop ends on any input.
  while (true) {
    if (!in.Byte(recordType)) return cut("the record list (no message end)");

    if (recordType == kBinaryLibrary) {
      std::int32_t libraryId = 0;
      std::string_view libraryName;
      if (!in.Int32(libraryId) || !in.String(libraryName)) return cut("a binary library record");
      if (libraryId <= 0) return Fail(whyUnreadable, "a library id is not positive");
      // Bounds how far the list can grow: 64 records are taken and the next is refused. Repeated
      // ids are accepted, as the list is only searched for a match.
      if (int(libraries.size()) >= kMaxLibraries) return Fail(whyUnreadable, "too many library records");
      libraries.push_back(libraryId);
      continue;
    }

    if (recordType == kClassWithMembersAndTypes) {
      if (record) return Fail(whyUnreadable, "it holds more than one object");
      record = ReadPlayerDataClass(in, rootId, libraries, whyUnreadable, bytes.size());
      // The reason has already been filled in by the class reader, so it is passed on unchanged.
      if (!record) return std::nullopt;
      continue;
    }

    if (recordType == kMessageEnd) {
      if (!record) return Fail(whyUnreadable, "it holds no PlayerData object");
      // The message end must be the last byte, so two records joined together are refused even
      // when the first is complete.
      if (in.left() != 0) return Fail(whyUnreadable, std::to_string(in.left()) + " bytes follow the message end");
      break;
    }

    // The type byte has already been consumed, hence the minus one. An unknown type right after
    // the 17-byte header is reported at byte 17, counting from zero.
    return Fail(whyUnreadable, "record type " + std::to_string(recordType) + " at byte " + std::to_string(in.at() - 1) +
                                   " is not part of a progression record");
  }

  if (auto problem = ProgressionRangeProblem(*record)) return Fail(whyUnreadable, *problem);
  return record;
}

// Reports only the first problem found, in the order level, experience, points, boosts. Both ends
// of each range are allowed, so a boost equal to its cap passes.
std::optional<std::string> ProgressionRangeProblem(const PlayerData& data) {
  if (data.level < kMinPlayerLevel || data.level > kMaxPlayerLevel) {
    return "level " + std::to_string(data.level) + " is outside 1..30";
  }
  // The finite test is needed for NaN, which compares false with everything and would pass the
  // negative test alone.
  if (!std::isfinite(data.exp) || data.exp < 0.0f) {
    return "experience " + std::to_string(data.exp) + " is not a finite amount of 0 or more";
  }
  if (data.points < 0) return "points " + std::to_string(data.points) + " are negative";
  // Pairs each boost with its own cap so that one loop checks all four; a new boost needs a row
  // here or its value goes unchecked.
  const std::array<std::pair<const char*, std::pair<int, int>>, 4> boosts = {{
      {"speed", {data.spdBST, kSpeedBoostCap}},
      {"accuracy", {data.accBST, kAccuracyBoostCap}},
      {"smash power", {data.pwrBST, kSmashPowerBoostCap}},
      {"energy", {data.nrgBST, kEnergyBoostCap}},
  }};
  for (const auto& [name, valueAndCap] : boosts) {
    if (valueAndCap.first < 0 || valueAndCap.first > valueAndCap.second) {
      return std::string(name) + " boost " + std::to_string(valueAndCap.first) + " is outside 0.." +
             std::to_string(valueAndCap.second);
    }
  }
  return std::nullopt;
}

}  // namespace rp
