#pragma once

// Sound on SDL's own audio: an output device whose callback mixes the voices.
//
// Implemented features:
// - WAV clips (SDL_LoadWAV_RW) converted once to the device's format and kept in memory;
// - 32 voices, looping or once, mixed with SDL_MixAudioFormat at a per-voice volume;
// - pause and resume in place, stop; an old voice id never controls a newer voice;
// - a missing sound device is one error (ALSA's own messages are kept off the terminal);
// - works with SDL's dummy and disk audio drivers (nothing is heard, timing still runs).
// Missing features:
// - streaming from disk, compressed formats, resampling per voice, 3D positioning, effects.

#include "engine/audio/AudioBackend.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Audio
{

class SdlAudioBackend final : public AudioBackend
{
public:
    // Opens the audio device; check Ok().
    SdlAudioBackend();
    // A backend without a device that mixes only when Mix is called, at 16-bit stereo and the
    // given rate (tests).
    explicit SdlAudioBackend(int frequency);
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

    // Mixes the playing voices into a buffer of the output format (what the device's callback
    // does), advancing them.
    void Mix(uint8_t* out, int bytes);
    // The output's sample rate.
    int Frequency() const { return frequency; }

    static constexpr int Voices = 32;

private:
    struct Clip
    {
        std::vector<uint8_t> data; // in the output format
    };
    struct Voice
    {
        int id = -1; // slot + Voices × generation; -1 when free
        uint32_t clip = 0;
        size_t position = 0; // bytes into the clip's data
        int volume = 0;      // 0..SDL_MIX_MAXVOLUME
        bool loop = false;
        bool paused = false;
    };
    static void Callback(void* self, uint8_t* stream, int bytes);
    // The slot of a voice id still in use, or -1.
    int SlotOf(int voice) const;
    void Lock() const;
    void Unlock() const;

    uint32_t device = 0;
    bool open = false;
    bool initedAudio = false;
    std::string error;
    int frequency = 44100;
    uint16_t format = 0;
    int channels = 2;
    int frameBytes = 4;
    uint8_t silence = 0;
    std::vector<Clip> clips;
    std::array<Voice, Voices> voices{};
    int nextGeneration = 1;
};

} // namespace Engine::Audio
