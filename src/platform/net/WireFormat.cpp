/*
 * Turns integers, strings and blobs into bytes and back, building each wider integer from two
 * halves, low half first. A failure sticks in ok_, so a caller can run a whole series of reads or
 * writes and test once at the end. Values read after a failure mean nothing.
 */
#include "platform/net/WireFormat.h"

namespace rp::net {

void ByteWriter::U16(std::uint16_t v) {
  U8(std::uint8_t(v & 0xFF));
  U8(std::uint8_t(v >> 8));
}

void ByteWriter::U32(std::uint32_t v) {
  U16(std::uint16_t(v & 0xFFFF));
  U16(std::uint16_t(v >> 16));
}

void ByteWriter::U64(std::uint64_t v) {
  U32(std::uint32_t(v & 0xFFFFFFFFu));
  U32(std::uint32_t(v >> 32));
}

void ByteWriter::String(std::string_view s) {
  if (s.size() > 0xFF) {
    ok_ = false;
    return;
  }
  U8(std::uint8_t(s.size()));
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void ByteWriter::Blob(std::span<const std::uint8_t> b) {
  if (b.size() > 0xFFFF) {
    ok_ = false;
    return;
  }
  U16(std::uint16_t(b.size()));
  bytes_.insert(bytes_.end(), b.begin(), b.end());
}

// at_ moves only after this check, so the subtraction cannot wrap, whereas at_ + n could overflow
// for a huge n.
bool ByteReader::Need(std::size_t n) {
  if (!ok_ || bytes_.size() - at_ < n) ok_ = false;
  return ok_;
}

std::uint8_t ByteReader::U8() {
  if (!Need(1)) return 0;
  return bytes_[at_++];
}

bool ByteReader::Bool() {
  const std::uint8_t v = U8();
  if (v > 1) ok_ = false;
  return v == 1;
}

std::uint16_t ByteReader::U16() {
  if (!Need(2)) return 0;
  const std::uint16_t v = std::uint16_t(bytes_[at_] | (bytes_[at_ + 1] << 8));
  at_ += 2;
  return v;
}

// Two statements fix the order of the reads; inside one expression the compiler could call them
// either way round.
std::uint32_t ByteReader::U32() {
  const std::uint32_t low = U16();
  const std::uint32_t high = U16();
  return low | (high << 16);
}

std::uint64_t ByteReader::U64() {
  const std::uint64_t low = U32();
  const std::uint64_t high = U32();
  return low | (high << 32);
}

std::string ByteReader::String(std::size_t maxBytes) {
  const std::size_t length = U8();
  // Failing first makes Need refuse, so no part of an overlong string is copied.
  if (length > maxBytes) ok_ = false;
  if (!Need(length)) return {};
  std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), length);
  at_ += length;
  return s;
}

Bytes ByteReader::Blob(std::size_t maxBytes) {
  const std::size_t length = U16();
  if (length > maxBytes) ok_ = false;
  if (!Need(length)) return {};
  Bytes b(bytes_.begin() + std::ptrdiff_t(at_), bytes_.begin() + std::ptrdiff_t(at_ + length));
  at_ += length;
  return b;
}

}  // namespace rp::net
