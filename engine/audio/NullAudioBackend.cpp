/*
 * Simulates an audio device with plain vectors: a clip id is an index into the clip names and a
 * voice id an index into the voices. Slots are not reused, so an ended voice can still be
 * inspected by its id. Time moves only through Advance, which ends voices by their clip's length,
 * while loads and voice operations append to the call log as they happen.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace Engine::Audio
{

std::optional<uint32_t> NullAudioBackend::LoadClip(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    // Recorded before the failure check, so a load that fails appears in the log as well.
    calls.push_back({"load", name, -1, 0, false});
    if (std::find(failing.begin(), failing.end(), name) != failing.end())
        return std::nullopt;
    // Loading the same name again gives a new id, but both ids share one length, since lengths are
    // looked up by name.
    clips.push_back(name);
    return static_cast<uint32_t>(clips.size() - 1);
}

float NullAudioBackend::ClipLength(uint32_t clip) const
{
    if (clip >= clips.size())
        return 0;
    // Looked up on each call, so SetLength also affects clips already loaded and voices already
    // playing.
    const auto it = lengths.find(clips[clip]);
    return it == lengths.end() ? 1.0f : it->second;
}

int NullAudioBackend::Play(uint32_t clip, bool loop, float volume)
{
    if (clip >= clips.size())
        return -1;
    voices.push_back({clip, loop, volume});
    const int id = static_cast<int>(voices.size() - 1);
    calls.push_back({"play", clips[clip], id, volume, loop});
    return id;
}

void NullAudioBackend::SetVolume(int voice, float volume)
{
    // An unknown id is ignored and leaves no record; a stopped voice still takes the volume and is
    // recorded.
    if (voice < 0 || static_cast<size_t>(voice) >= voices.size())
        return;
    voices[static_cast<size_t>(voice)].volume = volume;
    calls.push_back({"volume", clips[voices[static_cast<size_t>(voice)].clip], voice, volume, false});
}

// Defines one voice operation: check the id, change the voice's state, then record the call with
// the voice's current volume and loop flag.
#define RC_VOICE_OP(Name, what, body)                                                                         \
    void NullAudioBackend::Name(int voice)                                                                     \
    {                                                                                                          \
        if (voice < 0 || static_cast<size_t>(voice) >= voices.size())                                          \
            return;                                                                                            \
        Voice& v = voices[static_cast<size_t>(voice)];                                                         \
        body;                                                                                                  \
        calls.push_back({what, clips[v.clip], voice, v.volume, v.loop});                                       \
    }
// Resume clears only the paused flag, so a stopped voice stays stopped.
RC_VOICE_OP(Pause, "pause", v.paused = true)
RC_VOICE_OP(Resume, "resume", v.paused = false)
RC_VOICE_OP(Stop, "stop", v.stopped = true)
#undef RC_VOICE_OP

bool NullAudioBackend::IsPlaying(int voice) const
{
    return voice >= 0 && static_cast<size_t>(voice) < voices.size() && !voices[static_cast<size_t>(voice)].stopped;
}

void NullAudioBackend::Advance(float seconds)
{
    for (auto& v : voices)
    {
        if (v.stopped || v.paused)
            continue;
        v.position += seconds;
        const float length = ClipLength(v.clip);
        // With a length of 1, a loop at 0.75 advanced by 0.5 wraps from 1.25 to 0.25, while a
        // one-shot stops and keeps 1.25. A loop of length 0 takes the second branch and stops, as
        // fmod by zero would give NaN.
        if (v.loop && length > 0)
            v.position = std::fmod(v.position, length);
        else if (v.position >= length)
            v.stopped = true;
    }
}

float NullAudioBackend::VolumeOf(int voice) const
{
    return voice >= 0 && static_cast<size_t>(voice) < voices.size() ? voices[static_cast<size_t>(voice)].volume : 0;
}

bool NullAudioBackend::IsPaused(int voice) const
{
    return voice >= 0 && static_cast<size_t>(voice) < voices.size() && voices[static_cast<size_t>(voice)].paused;
}

float NullAudioBackend::PositionOf(int voice) const
{
    // For a looping voice this is the offset within the current pass, because Advance wraps it.
    return voice >= 0 && static_cast<size_t>(voice) < voices.size() ? voices[static_cast<size_t>(voice)].position : 0;
}

} // namespace Engine::Audio
