#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine::Audio
{

// What plays sound: clips loaded from files, voices that play them. The mixer and its sources
// sit above it; the SDL audio backend plays for real, the recording null backend for tests.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    // Loads a clip (WAV); nothing when it cannot be read.
    virtual std::optional<uint32_t> LoadClip(const std::filesystem::path& file) = 0;
    // The length of a clip in seconds.
    virtual float ClipLength(uint32_t clip) const = 0;
    // Starts a voice playing a clip at a linear volume 0..1; -1 when no voice is free.
    virtual int Play(uint32_t clip, bool loop, float volume) = 0;
    // Changes a voice's linear volume.
    virtual void SetVolume(int voice, float volume) = 0;
    // Pauses a voice where it is; Resume goes on from there.
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    // Stops a voice for good.
    virtual void Stop(int voice) = 0;
    // Whether a voice is still playing (paused counts as playing).
    virtual bool IsPlaying(int voice) const = 0;
};

} // namespace Engine::Audio
