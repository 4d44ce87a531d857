#pragma once
// A mono sound held in memory: what an audio source plays. Clips are immutable once made
// and shared between sources (std::shared_ptr<const AudioClip>), so the synth builds each
// one once and every source that needs it points at the same samples. A deferred clip is
// made the first time something reads it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace rp {

class AudioClip {
 public:
  // Samples are floats in -1..1 (values outside are clamped). A rate outside 8000..192000 Hz
  // or an empty sample list is a programmer error in debug builds and is replaced by
  // 44100 Hz / one silent sample in release builds, so a bad clip plays as silence.
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                    int sampleRate);
  // 16-bit signed PCM, as read from a file or a packed table.
  static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                    int sampleRate);

  // A clip made by `make` the first time anything reads it (name, samples, length ...). A run
  // without a sound device that never asks a source how long its clip is never builds it.
  static std::shared_ptr<const AudioClip> Deferred(std::function<std::shared_ptr<const AudioClip>()> make);

  // False only for a deferred clip that nothing has read yet.
  bool isMade() const { return !make_ || madeFlag_.load(std::memory_order_acquire); }

  const std::string& name() const { return Made().name_; }
  int sampleRate() const { return Made().sampleRate_; }
  std::size_t sampleCount() const { return Made().samples_.size(); }
  // Seconds at pitch 1.
  double length() const { return double(sampleCount()) / sampleRate(); }
  const std::vector<float>& samples() const { return Made().samples_; }
  // The largest absolute sample value (0..1).
  float peak() const;
  // Samples as 16-bit PCM, for back ends without float buffers and for WAV files.
  std::vector<std::int16_t> ToPcm16() const;
  // Unique per clip in this process; back ends key their uploaded buffers by it, because an
  // address can be reused after a clip is freed.
  std::uint64_t serial() const { return serial_; }

 private:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  explicit AudioClip(std::function<std::shared_ptr<const AudioClip>()> make);
  // This clip, or for a deferred one the clip made on first use.
  const AudioClip& Made() const;

  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  std::uint64_t serial_;
  std::function<std::shared_ptr<const AudioClip>()> make_;  // empty: not deferred
  mutable std::once_flag madeOnce_;
  mutable std::shared_ptr<const AudioClip> made_;
  mutable std::atomic<bool> madeFlag_{false};
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rp
