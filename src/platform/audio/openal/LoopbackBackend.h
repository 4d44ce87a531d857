#pragma once
// OpenAL mixing into memory instead of a device (the ALC_SOFT_loopback extension), so tests
// can render what the game plays and look at the samples. Output is mono float at the rate
// given to Open.
//
// Advance(t) mixes up to wall-clock second t since the first Advance (t0), and keeps those
// samples in captured(). The audio system calls Advance when it is made and at the start of
// each frame, before any component can start a sound, so a sound started at clock time t
// begins at captured sample (t - t0) * rate, and its last sample is mixed by the first frame
// whose clock says it has ended.
#include <vector>

#include "platform/audio/openal/OpenAlBackend.h"

namespace rp {

class LoopbackBackend final : public OpenAlBackend {
 public:
  // False when this OpenAL build lacks ALC_SOFT_loopback.
  static bool IsAvailable();
  // nullptr (with one debug line saying why) when the extension or mono float output at that
  // rate is missing.
  static std::unique_ptr<LoopbackBackend> Open(int sampleRate = 44100);

  std::string_view name() const override { return "loopback"; }
  int sampleRate() const { return sampleRate_; }

  // Mixes the next frames at once and returns them (not added to captured()).
  std::vector<float> Render(int frames);
  void Advance(double unscaledSeconds) override;

  const std::vector<float>& captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }

 private:
  // The handles carry the loopback mixer.
  LoopbackBackend(const AlcHandles& handles, int sampleRate);

  int sampleRate_;
  bool clockStarted_ = false;
  double clockOrigin_ = 0.0;
  long long clockFrames_ = 0;  // frames mixed by Advance so far
  std::vector<float> captured_;
};

}  // namespace rp
