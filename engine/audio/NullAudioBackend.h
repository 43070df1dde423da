#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::Audio
{

// A backend that plays nothing and records every call, for tests. Clips are "loaded" from any
// path (their length is 1 second unless set); one-shot voices end when Advance passes their end.
class NullAudioBackend final : public AudioBackend
{
public:
    // One recorded call: "load", "play", "volume", "pause", "resume" or "stop".
    struct Call
    {
        std::string what;
        std::string clip; // the clip's file name without folder
        int voice = -1;
        float volume = 0;
        bool loop = false;
    };

    std::optional<uint32_t> LoadClip(const std::filesystem::path& file) override;
    float ClipLength(uint32_t clip) const override;
    int Play(uint32_t clip, bool loop, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

    // Lets time pass: one-shots that reach their end stop.
    void Advance(float seconds);
    // Sets a clip's length by file name.
    void SetLength(const std::string& clipName, float seconds) { lengths[clipName] = seconds; }
    // Makes loading of a file name fail.
    void FailLoading(const std::string& clipName) { failing.push_back(clipName); }

    const std::vector<Call>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }
    // The current linear volume of a voice.
    float VolumeOf(int voice) const;
    bool IsPaused(int voice) const;
    // Seconds a voice has played (paused time not counted).
    float PositionOf(int voice) const;

private:
    struct Voice
    {
        uint32_t clip;
        bool loop;
        float volume;
        bool paused = false;
        bool stopped = false;
        float position = 0;
    };
    std::vector<std::string> clips;
    std::map<std::string, float> lengths;
    std::vector<std::string> failing;
    std::vector<Voice> voices;
    std::vector<Call> calls;
};

} // namespace Engine::Audio
