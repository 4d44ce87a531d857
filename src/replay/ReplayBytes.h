#pragma once
// The byte level of a replay file: little-endian fixed-width integers, unsigned LEB128
// varints (shortest form only), and strings with a varint length. The reader never reads past its bytes: a read
// that does not fit (or a varint longer than 64 bits, or a string longer than its limit)
// marks it failed and returns zero or empty, so a damaged file is told apart, never trusted.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rp {

class ReplayWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void U64(std::uint64_t v);
  void Varint(std::uint64_t v);
  void String(std::string_view s);
  void Bytes(std::span<const std::uint8_t> b);

  std::vector<std::uint8_t>& bytes() { return bytes_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ReplayReader {
 public:
  explicit ReplayReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::uint64_t U64();
  std::uint64_t Varint();
  // A varint that must not pass `max`.
  std::uint64_t VarintUpTo(std::uint64_t max);
  std::string String(std::size_t maxBytes);
  std::span<const std::uint8_t> Bytes(std::size_t count);

  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  std::size_t left() const { return bytes_.size() - at_; }
  void Fail() { ok_ = false; }

 private:
  bool Need(std::size_t n);
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace rp
