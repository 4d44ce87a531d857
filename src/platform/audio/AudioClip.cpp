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

std::atomic<std::uint64_t> gNextSerial{1};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), serial_(gNextSerial++) {
  assert(sampleRate >= kMinRate && sampleRate <= kMaxRate && "clip sample rate out of range");
  assert(!samples_.empty() && "a clip needs at least one sample");
  if (sampleRate_ < kMinRate || sampleRate_ > kMaxRate) sampleRate_ = kFallbackRate;
  if (samples_.empty()) samples_.push_back(0.0f);
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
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
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
  std::vector<std::int16_t> pcm(samples_.size());
  std::transform(samples_.begin(), samples_.end(), pcm.begin(),
                 [](float s) { return std::int16_t(std::lround(std::clamp(s * 32767.0f, -32768.0f, 32767.0f))); });
  return pcm;
}

}  // namespace rp
