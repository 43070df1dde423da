/*
 * Plays one looping track and moves its volume toward a target. The enabled flag doubles as the
 * fading flag: FadeTowards sets it, and Update clears it when the target is reached, so no volume
 * steps run between fades.
 */
#include "game/presentation/core/MusicSource.h"

#include "engine/core/Time.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <cmath>

namespace Presentation
{

void MusicSource::Awake()
{
    SetEnabled(false);
}

void MusicSource::Init(std::string trackId, std::shared_ptr<Engine::Audio::Mixer> newMixer, Engine::Audio::MixerGroup* group,
                       std::shared_ptr<const AudioClip> newClip, float volume)
{
    id = std::move(trackId);
    if (source == nullptr || mixer != newMixer)
    {
        // The source was made from a reference to the old mixer, so it goes before that mixer can
        // be released.
        source.reset();
        mixer = std::move(newMixer);
        source = std::make_unique<Engine::Audio::AudioSource>(*mixer, group);
    }
    source->Stop();
    source->loop = true;
    clip = std::move(newClip);
    source->SetClip(clip != nullptr ? mixer->Clip(Engine::Resources::PathOf(clip->resourcePath)) : std::nullopt);
    currentVolume = targetVolume = volume;
    source->SetVolume(volume);
    source->SetGroup(group);
    source->Play();
    SetEnabled(false);
}

void MusicSource::FadeTowards(float target)
{
    // Measured against the target, not the current volume, so asking again for a running fade
    // changes nothing.
    if (std::fabs(target - targetVolume) < 0.001f)
    {
        return;
    }
    targetVolume = target;
    SetEnabled(true);
}

void MusicSource::Pause()
{
    if (source != nullptr)
    {
        source->Pause();
    }
}

void MusicSource::UnPause()
{
    if (source != nullptr)
    {
        source->UnPause();
    }
}

void MusicSource::Update()
{
    if (source == nullptr)
    {
        SetEnabled(false);
        return;
    }
    const float step = FadeSpeed * static_cast<float>(Engine::Time::Current().DeltaTime());
    if (currentVolume < targetVolume)
    {
        currentVolume = std::min(targetVolume, currentVolume + step);
    }
    else
    {
        currentVolume = std::max(targetVolume, currentVolume - step);
    }
    source->SetVolume(currentVolume);
    if (std::fabs(currentVolume - targetVolume) > 0.001f)
    {
        return;
    }
    // Disabled before the callback, so a new fade started inside it stays enabled.
    SetEnabled(false);
    if (currentVolume < 0.001f && silencedCallback)
    {
        // A copy is called, so the action can replace silencedCallback while it runs.
        auto callback = silencedCallback;
        callback(*this);
    }
}

} // namespace Presentation
