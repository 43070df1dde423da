#pragma once

#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"
#include "game/presentation/core/AssetTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace Presentation
{

// One pooled music player: a looping source that fades toward a target volume in game time and
// can run an action once a fade has reached silence.
class MusicSource : public Engine::Component
{
public:
    // Volume units per second of game time: a full fade takes 2 seconds.
    static constexpr float FadeSpeed = 0.5f;

    // Starts playing `clip` under `id` at `volume` through a group, without fading.
    void Init(std::string id, std::shared_ptr<Engine::Audio::Mixer> mixer, Engine::Audio::MixerGroup* group,
              std::shared_ptr<const AudioClip> clip, float volume);
    // Fades toward a volume (nothing when it is already the target).
    void FadeTowards(float target);
    // Pauses where it is.
    void Pause();
    // Goes on from where it paused.
    void UnPause();
    // Sets the action run when a fade reaches silence.
    void SetSilencedCallback(std::function<void(MusicSource&)> callback) { silencedCallback = std::move(callback); }

    // The clip it plays.
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    // Changes the track id it plays under (a track moved aside).
    void Rename(std::string newId) { id = std::move(newId); }
    // The track id it plays under.
    const std::string& Id() const { return id; }
    // The volume now.
    float CurrentVolume() const { return currentVolume; }
    // The volume it fades toward.
    float TargetVolume() const { return targetVolume; }
    // Whether it is fading.
    bool IsFading() const { return Enabled(); }
    // The audio source, or null before Init.
    Engine::Audio::AudioSource* Source() const { return source.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::string id;
    // Held so that the mixer outlives the source.
    std::shared_ptr<Engine::Audio::Mixer> mixer;
    std::unique_ptr<Engine::Audio::AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float currentVolume = 0;
    float targetVolume = 0;
    std::function<void(MusicSource&)> silencedCallback;
};

} // namespace Presentation
