#pragma once

// Sound through SDL_mixer.
//
// Implemented features:
// - WAV clips loaded into memory; 32 voices (mixer channels), looping or once;
// - per-voice volume, pause and resume in place, stop;
// - works with SDL's dummy audio driver when headless (nothing is heard, timing still runs).
// Missing features:
// - streaming from disk, 3D positioning, effects on groups.

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

struct Mix_Chunk;

namespace Engine::Audio
{

class SdlAudioBackend final : public AudioBackend
{
public:
    // Opens the audio device; check Ok().
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool Ok() const { return open; }
    const std::string& Error() const { return error; }

    std::optional<uint32_t> LoadClip(const std::filesystem::path& file) override;
    float ClipLength(uint32_t clip) const override;
    int Play(uint32_t clip, bool loop, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

    static constexpr int Channels = 32;

private:
    // A voice id is channel + Channels × generation, so that an old id never controls a
    // channel that has been given to a newer voice.
    int ChannelOf(int voice) const;
    std::vector<Mix_Chunk*> chunks;
    std::vector<int> channelVoice;
    int nextGeneration = 1;
    bool open = false;
    bool initedAudio = false;
    std::string error;
    int frequency = 44100;
    int outChannels = 2;
};

} // namespace Engine::Audio
