#pragma once
// The back end of headless runs and of machines without a sound device: it keeps track of
// voices so every call behaves, and makes no sound. None of its calls can fail.
#include <unordered_set>

#include "platform/audio/AudioBackend.h"

namespace rp {

class NullBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "null"; }
  bool producesSound() const override { return false; }

  VoiceId Start(const ClipPtr& clip, const VoiceParams& params) override;
  void Update(VoiceId, const VoiceParams&) override {}
  void Stop(VoiceId voice) override { live_.erase(voice); }
  void Release(VoiceId voice) override { live_.erase(voice); }
  // Started and neither stopped nor released: the null back end has no mixer to finish it.
  bool IsVoicePlaying(VoiceId voice) const override { return live_.count(voice) != 0; }
  void Advance(double) override {}

  std::size_t liveVoices() const { return live_.size(); }

 private:
  VoiceId next_ = 1;
  std::unordered_set<VoiceId> live_;
};

}  // namespace rp
