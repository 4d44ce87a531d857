#pragma once
// The byte level of the rooms protocol. Every message is one datagram of at most
// kMaxDatagramBytes, starts with its type byte, and holds little-endian integers and
// strings with a one-byte length. The reader never reads past its bytes: any read that
// does not fit marks it failed, and a message counts only when it was read whole.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rp::net {

// Every message fits one datagram; the transport refuses anything larger, so nothing is
// ever split into fragments.
inline constexpr std::size_t kMaxDatagramBytes = 1200;

// Raised whenever a message's layout changes. The hello message keeps its layout forever
// so any two versions can tell each other apart.
inline constexpr std::uint16_t kProtocolVersion = 3;
inline constexpr std::uint32_t kProtocolMagic = 0x52504c59;  // "RPLY"

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void U64(std::uint64_t v);
  // One length byte, then the bytes. A longer string cannot be written: the writer fails
  // rather than wrap the length.
  void String(std::string_view s);
  // Two length bytes, then the bytes; longer fails the writer the same way.
  void Blob(std::span<const std::uint8_t> b);

  // False once anything could not be written; the bytes are then not a message.
  bool ok() const { return ok_; }
  const Bytes& bytes() const { return bytes_; }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
  bool ok_ = true;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t U8();
  // Only 0 or 1; anything else fails the read.
  bool Bool();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::uint64_t U64();
  // Fails when the stated length passes maxBytes or the end of the message.
  std::string String(std::size_t maxBytes);
  Bytes Blob(std::size_t maxBytes);

  bool ok() const { return ok_; }
  // True when every read fitted and nothing is left over.
  bool DoneWhole() const { return ok_ && at_ == bytes_.size(); }
  void Fail() { ok_ = false; }

 private:
  bool Need(std::size_t n);
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace rp::net
