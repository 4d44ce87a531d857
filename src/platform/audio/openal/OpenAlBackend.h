#pragma once
// Voices on OpenAL: one AL source per playing voice, one AL buffer per clip (uploaded on
// first use, freed once no clip object and no voice needs it). Every sound is 2D: sources
// sit on the listener, so gain and pitch are all there is.
//
// With no sound card alcOpenDevice(NULL) fails and does not fall back to anything, so
// OpenDefaultDevice returns nullptr and the AudioSystem uses the null back end instead.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rp {

// OpenAL's device and context (detail/AlcHandles.h; public headers stay free of OpenAL).
struct AlcHandles;

class OpenAlBackend : public AudioBackend {
 public:
  // The system's default output device, or nullptr when none opens.
  static std::unique_ptr<OpenAlBackend> OpenDefaultDevice();
  ~OpenAlBackend() override;

  std::string_view name() const override { return "openal"; }
  bool producesSound() const override { return true; }

  VoiceId Start(const ClipPtr& clip, const VoiceParams& params) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void Release(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void Advance(double unscaledSeconds) override;

  std::size_t liveVoices() const { return voices_.size(); }
  std::size_t uploadedBuffers() const { return buffers_.size(); }

 protected:
  // Takes ownership of the device and context; the context becomes current.
  explicit OpenAlBackend(const AlcHandles& handles);
  const AlcHandles& alc() const { return *alc_; }
  // OpenAL has one current context per process; tests may make several back ends in turn.
  void MakeCurrent() const;
  // Frees voices whose sources have stopped (released voices only).
  void RecycleFinished();

 private:
  using AlName = unsigned int;  // OpenAL's AlName: the name of a source or buffer
  struct Voice {
    AlName source = 0;
    ClipPtr clip;  // keeps the buffer's clip alive while the source plays it
    bool released = false;
  };
  struct Buffer {
    AlName id = 0;
    std::weak_ptr<const AudioClip> clip;
  };

  AlName BufferFor(const ClipPtr& clip);
  AlName TakeSource();
  void ReturnSource(AlName source);
  void Apply(AlName source, const VoiceParams& params);
  void FreeUnusedBuffers();

  std::unique_ptr<AlcHandles> alc_;
  bool floatBuffers_ = false;
  bool sourceLimitLogged_ = false;
  VoiceId next_ = 1;
  std::unordered_map<VoiceId, Voice> voices_;
  std::unordered_map<std::uint64_t, Buffer> buffers_;  // by clip serial
  std::vector<AlName> freeSources_;
  std::size_t sourcesMade_ = 0;
};

}  // namespace rp
