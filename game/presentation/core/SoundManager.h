#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/foundation/MonoSingleton.h"
#include "game/presentation/core/Blueprint.h"
#include "game/presentation/core/MusicSource.h"
#include "game/presentation/core/SoundMixerGroup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Presentation
{

// Plays every sound of the game: one-shot effects by sound id, at once or after a delay in game
// time, and looping music tracks that fade, pause, resume and overlap while one fades out and another
// fades in. Keeps the player's music and effect volumes in the preference store and applies them to
// the mixer's two groups in decibels.
class SoundManager : public Utility::MonoSingleton<SoundManager>
{
public:
    using MixerGroup = SoundMixerGroup;

    // How a track stops: bit 0 pauses instead of stopping, bit 1 fades instead of an instant change.
    enum class Transition : int32_t
    {
        InstantStop = 0,
        InstantPause = 1,
        SmoothStop = 2,
        SmoothPause = 3,
    };
    // Whether a transition pauses.
    static constexpr bool IsPause(Transition t) { return (static_cast<int32_t>(t) & 1) != 0; }
    // Whether a transition fades.
    static constexpr bool IsSmooth(Transition t) { return (static_cast<int32_t>(t) & 2) != 0; }

    static constexpr std::string_view MusicVolume = "MusicVolume";
    static constexpr std::string_view EffectVolume = "EffectVolume";
    static constexpr std::string_view MixerPath = "BaseComponents/AudioMixer";

    // Builds the mixer for a resource path (the platform's audio, or a silent one).
    using MixerLoader = std::function<std::shared_ptr<Engine::Audio::Mixer>(std::string_view path)>;
    // Sets how the mixer is built; the default plays nothing.
    static void SetMixerLoader(MixerLoader loader);

    // Starts the asynchronous set-up; returns at once.
    void Init();
    // Plays one variant of a sound once; an unknown id plays nothing.
    void PlayOneShot(std::string_view id);
    // Plays a sound after `delaySeconds` of game time (nothing if the manager is destroyed first).
    void PlayOneShot(std::string id, double delaySeconds);
    // Removes every other track with `transition`, then adds `id` with it.
    void SetMusicClip(const std::string& id, Transition transition);
    // Starts or resumes a track.
    void AddMusicClip(const std::string& id, Transition transition);
    // Stops or pauses a track, at once or after fading out; an unknown id is ignored.
    void RemoveMusicClip(const std::string& id, Transition transition);
    // Sets, saves and flushes the music volume (0..1).
    void SetMusicVolume(float volume);
    // Sets, saves and flushes the effect volume (0..1).
    void SetEffectVolume(float volume);
    // The saved music volume, 1 when none is saved.
    float GetMusicVolume() const;
    // The saved effect volume, 1 when none is saved.
    float GetEffectVolume() const;
    // Sets a mixer volume parameter in decibels from a linear volume, without saving.
    void SetVolume(std::string_view parameter, float volume);

    // The mixer, or null before the set-up has built it.
    Engine::Audio::Mixer* GetMixer() const { return mixer.get(); }
    // The registered tracks by id.
    const std::map<std::string, Engine::Ref<MusicSource>, std::less<>>& Tracks() const { return musicDictionary; }
    // The track under an id, or null.
    MusicSource* Track(std::string_view id) const;
    // Builds the players and the mixer now (the set-up's work after the Start phase).
    void BuildPlayers();

protected:
    void OnDestroy() override;

private:
    Engine::Task<> InitAsync();
    Engine::Task<> PlayDelayed(std::string id, double delaySeconds, Engine::CancellationToken token);
    Engine::Audio::AudioSource* OneShotSource(MixerGroup group);
    void DisposeTrack(MusicSource& player);

    std::shared_ptr<Engine::Audio::Mixer> mixer;
    std::map<MixerGroup, Engine::Audio::MixerGroup*> mixerDictionary;
    std::map<MixerGroup, std::unique_ptr<Engine::Audio::AudioSource>> groupDictionary;
    std::map<std::string, Engine::Ref<MusicSource>, std::less<>> musicDictionary;
    std::shared_ptr<const Blueprint> musicTemplate;
    Engine::Ref<Engine::Node> musicParent;
    Engine::Ref<Engine::Node> sourceParent;
};

} // namespace Presentation
