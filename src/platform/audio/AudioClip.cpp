/*
 * Builds clips from samples or from a maker function that runs on first read. FromPcm16 converts
 * and passes on to FromFloat, whose constructor repairs bad input. Readers of name, rate and
 * samples go through Made, which resolves a deferred clip to the real one.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

namespace rp {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
constexpr int kFallbackRate = 44100;

// Atomic, so clips built on different threads get different serials. A deferred clip keeps its own
// serial, distinct from that of the clip it makes.
std::atomic<std::uint64_t> gNextSerial{1};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), serial_(gNextSerial++) {
  assert(sampleRate >= kMinRate && sampleRate <= kMaxRate && "clip sample rate out of range");
  assert(!samples_.empty() && "a clip needs at least one sample");
  if (sampleRate_ < kMinRate || sampleRate_ > kMaxRate) sampleRate_ = kFallbackRate;
  if (samples_.empty()) samples_.push_back(0.0f);
  // Clamping alone would let NaN through, so non-finite samples become silence first.
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

AudioClip::AudioClip(std::function<std::shared_ptr<const AudioClip>()> make)
    : sampleRate_(kFallbackRate), serial_(gNextSerial++), make_(std::move(make)) {}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::function<std::shared_ptr<const AudioClip>()> make) {
  // std::make_shared cannot reach the private constructor, hence the plain new.
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(make)));
}

const AudioClip& AudioClip::Made() const {
  if (!make_) return *this;
  // Concurrent first readers wait here for one result; if the maker throws, the next read tries
  // again.
  std::call_once(madeOnce_, [this] {
    made_ = make_();
    // A maker that fails gives one silent sample, as a bad clip does.
    if (!made_) made_ = FromFloat(std::string(), {0.0f}, kFallbackRate);
    madeFlag_.store(true, std::memory_order_release);
  });
  // Recurses because the maker may itself return a deferred clip.
  return made_->Made();
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int sampleRate) {
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                      int sampleRate) {
  std::vector<float> converted(samples.size());
  std::transform(samples.begin(), samples.end(), converted.begin(),
                 [](std::int16_t s) { return float(s) / 32768.0f; });
  return FromFloat(std::move(name), std::move(converted), sampleRate);
}

float AudioClip::peak() const {
  float peak = 0.0f;
  for (float s : samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
  const std::vector<float>& samples = this->samples();
  std::vector<std::int16_t> pcm(samples.size());
  // Scaling by 32767 maps 1.0 to 32767 and -1.0 to -32767, so a PCM input of -32768 comes back as
  // -32767.
  std::transform(samples.begin(), samples.end(), pcm.begin(),
                 [](float s) { return std::int16_t(std::lround(std::clamp(s * 32767.0f, -32768.0f, 32767.0f))); });
  return pcm;
}

}  // namespace rp
