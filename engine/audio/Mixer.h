#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio
{

class AudioSource;

// One group of the mixer ("Music", "Effect"): a volume in decibels that scales every source
// routed to it.
struct MixerGroup
{
    std::string name;
    float volumeDb = 0;
};

// The audio mixer: groups with volumes in decibels, parameters exposed by name that set a
// group's volume ("MusicVolume" → "Music"), and the sources that play through them. A source's
// voice plays at its own volume times its group's gain.
class Mixer
{
public:
    explicit Mixer(AudioBackend& backend);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The mixer of the game: groups "Music" and "Effect" with the parameters "MusicVolume" and
    // "EffectVolume".
    static std::unique_ptr<Mixer> CreateDefault(AudioBackend& backend);

    // Adds a group (a name already taken gives the existing group).
    MixerGroup& AddGroup(std::string name);
    // The first group whose name contains the text, or null.
    MixerGroup* FindGroup(std::string_view nameContains);
    // Exposes a group's volume under a parameter name.
    void ExposeVolume(std::string parameter, std::string_view group);
    // Sets an exposed parameter in decibels (clamped to -80..20); false for an unknown one.
    bool SetFloat(std::string_view parameter, float db);
    // Reads an exposed parameter; false for an unknown one.
    bool GetFloat(std::string_view parameter, float& db) const;
    // The linear gain of a group (1 at 0 dB, 0 at -80 dB or below).
    float GroupGain(const MixerGroup* group) const;

    // Decibels from a linear volume: 20 log10(v), clamped to -80..0 (0 gives -80).
    static float LinearToDb(float linear);
    // A linear gain from decibels (-80 dB and below give 0).
    static float DbToLinear(float db);

    AudioBackend& Backend() { return backend; }
    // Loads a clip (a file already loaded is not loaded again); nothing on failure.
    std::optional<uint32_t> Clip(const std::filesystem::path& file);
    // Forgets finished one-shot voices.
    void Update();

private:
    friend class AudioSource;
    void Register(AudioSource* s);
    void Unregister(AudioSource* s);
    void Reapply();

    AudioBackend& backend;
    std::vector<std::unique_ptr<MixerGroup>> groups;
    std::vector<std::pair<std::string, MixerGroup*>> parameters;
    std::vector<AudioSource*> sources;
    std::vector<std::pair<std::string, uint32_t>> loaded;
};

// A source that plays through a mixer group: one clip of its own (looping or not) that it can
// pause and resume where it was, and any number of overlapping one-shots.
class AudioSource
{
public:
    AudioSource(Mixer& mixer, MixerGroup* group = nullptr);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::optional<uint32_t> clip) { clip_ = clip; }
    std::optional<uint32_t> Clip() const { return clip_; }
    void SetGroup(MixerGroup* g);
    MixerGroup* Group() const { return group; }
    bool loop = false;
    // Sets the source's own volume 0..1 (applied at once to what it plays).
    void SetVolume(float v);
    float Volume() const { return volume; }

    // Starts the clip from the beginning (stopping what the source itself played).
    void Play();
    // Pauses the clip where it is.
    void Pause();
    // Goes on from where it was paused.
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Plays a clip once on top of anything else, at the source's volume times a scale.
    void PlayOneShot(uint32_t clip, float volumeScale = 1);

private:
    friend class Mixer;
    float Gain() const;
    void Reapply();
    Mixer& mixer;
    MixerGroup* group;
    std::optional<uint32_t> clip_;
    float volume = 1;
    int voice = -1;
    bool paused = false;
    std::vector<std::pair<int, float>> oneShots; // voice and its volume scale
};

} // namespace Engine::Audio
