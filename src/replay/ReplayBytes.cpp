/*
 * Writes numbers low byte first and reads them back through one gate, Need(), which checks the
 * room left before bytes are touched. A failure clears ok_ for good, and later reads give zero or
 * empty, so a caller can read many fields and test ok() once.
 */
#include "replay/ReplayBytes.h"

namespace rp {

void ReplayWriter::U16(std::uint16_t v) {
  U8(std::uint8_t(v));
  U8(std::uint8_t(v >> 8));
}

void ReplayWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) U8(std::uint8_t(v >> (8 * i)));
}

void ReplayWriter::U64(std::uint64_t v) {
  for (int i = 0; i < 8; ++i) U8(std::uint8_t(v >> (8 * i)));
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
void ReplayWriter::Varint(std::uint64_t v) {
  while (v >= 0x80) {
    U8(std::uint8_t(v | 0x80));
    v >>= 7;
  }
  U8(std::uint8_t(v));
}

void ReplayWriter::String(std::string_view s) {
  Varint(s.size());
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void ReplayWriter::Bytes(std::span<const std::uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

bool ReplayReader::Need(std::size_t n) {
  // Compared with what is left, because at_ + n could wrap for a huge n.
  if (!ok_ || n > bytes_.size() - at_) {
    ok_ = false;
    return false;
  }
  return true;
}

std::uint8_t ReplayReader::U8() { return Need(1) ? bytes_[at_++] : 0; }

std::uint16_t ReplayReader::U16() {
  if (!Need(2)) return 0;
  const std::uint16_t v = std::uint16_t(bytes_[at_] | (bytes_[at_ + 1] << 8));
  at_ += 2;
  return v;
}

std::uint32_t ReplayReader::U32() {
  if (!Need(4)) return 0;
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes_[at_ + std::size_t(i)]) << (8 * i);
  at_ += 4;
  return v;
}

std::uint64_t ReplayReader::U64() {
  if (!Need(8)) return 0;
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t(bytes_[at_ + std::size_t(i)]) << (8 * i);
  at_ += 8;
  return v;
}

std::uint64_t ReplayReader::Varint() {
  std::uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = U8();
    if (!ok_) return 0;
    // The tenth byte may carry only the top bit of a 64-bit value.
    if (shift == 63 && byte > 1) break;
    v |= std::uint64_t(byte & 0x7f) << shift;
    if (!(byte & 0x80)) {
      // Only the shortest form: a number has one spelling, so a file reads back byte for byte.
      if (byte == 0 && shift > 0) break;
      return v;
    }
  }
  // Reached by a tenth byte above 1, or by a longer spelling such as 0x80 0x00 for zero.
  ok_ = false;
  return 0;
}

std::uint64_t ReplayReader::VarintUpTo(std::uint64_t max) {
  const std::uint64_t v = Varint();
  if (v > max) {
    ok_ = false;
    return 0;
  }
  return v;
}

std::string ReplayReader::String(std::size_t maxBytes) {
  // A length over the limit comes back as 0 with ok_ cleared, so Need() refuses it before a string
  // is built.
  const std::uint64_t n = VarintUpTo(maxBytes);
  if (!Need(std::size_t(n))) return {};
  std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), std::size_t(n));
  at_ += std::size_t(n);
  return s;
}

// The span is a view of the reader's source, not a copy, so it must not outlive those bytes.
std::span<const std::uint8_t> ReplayReader::Bytes(std::size_t count) {
  if (!Need(count)) return {};
  const auto out = bytes_.subspan(at_, count);
  at_ += count;
  return out;
}

}  // namespace rp
