/*
 * Turns group volumes in decibels into the linear volumes that backend voices play at. Each source
 * joins the mixer's list on construction and leaves it on destruction; setting a parameter walks
 * that list, and each source pushes its own volume times its group's gain to the voices it still
 * has playing. A source tracks one voice for its clip plus a list of one-shot voices, which Update
 * prunes.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine::Audio
{

Mixer::Mixer(AudioBackend& b) : backend(b) {}

Mixer::~Mixer()
{
    for (AudioSource* s : sources)
    {
        s->Stop();
        s->group = nullptr;
    }
}

std::unique_ptr<Mixer> Mixer::CreateDefault(AudioBackend& backend)
{
    auto mixer = std::make_unique<Mixer>(backend);
    mixer->AddGroup("Master");
    mixer->AddGroup("Music");
    mixer->AddGroup("Effect");
    // The groups have to exist by now: ExposeVolume adds nothing when no group has exactly that
    // name.
    mixer->ExposeVolume("MusicVolume", "Music");
    mixer->ExposeVolume("EffectVolume", "Effect");
    return mixer;
}

MixerGroup& Mixer::AddGroup(std::string name)
{
    for (auto& g : groups)
        if (g->name == name)
            return *g;
    // Groups are held by pointer because parameters and sources keep MixerGroup addresses, which
    // must survive growth of the vector.
    groups.push_back(std::make_unique<MixerGroup>(MixerGroup{std::move(name), 0}));
    return *groups.back();
}

MixerGroup* Mixer::FindGroup(std::string_view nameContains)
{
    for (auto& g : groups)
        if (g->name.find(nameContains) != std::string::npos)
            return g.get();
    return nullptr;
}

void Mixer::ExposeVolume(std::string parameter, std::string_view group)
{
    for (auto& g : groups)
        if (g->name == group)
            parameters.emplace_back(std::move(parameter), g.get());
}

bool Mixer::SetFloat(std::string_view parameter, float db)
{
    for (auto& [name, g] : parameters)
        if (name == parameter)
        {
            // NaN would pass through clamp, so it and both infinities mute the group instead.
            g->volumeDb = std::isfinite(db) ? std::clamp(db, -80.0f, 20.0f) : -80.0f;
            Reapply();
            return true;
        }
    return false;
}

bool Mixer::GetFloat(std::string_view parameter, float& db) const
{
    for (auto& [name, g] : parameters)
        if (name == parameter)
        {
            db = g->volumeDb;
            return true;
        }
    return false;
}

float Mixer::LinearToDb(float linear)
{
    // Written as a negation so that NaN lands here too, with zero and negatives.
    if (!(linear > 0))
        return -80;
    // 0.5 gives about -6 dB; 2 would give about +6 and is cut to 0.
    return std::clamp(20.0f * std::log10(linear), -80.0f, 0.0f);
}

// -20 dB gives 0.1 and +20 dB gives 10, so a group can also amplify.
float Mixer::DbToLinear(float db) { return db <= -80 ? 0.0f : std::pow(10.0f, db / 20.0f); }

float Mixer::GroupGain(const MixerGroup* g) const { return g ? DbToLinear(g->volumeDb) : 1.0f; }

std::optional<uint32_t> Mixer::Clip(const std::filesystem::path& file)
{
    // The path text as passed is the key, so two spellings of one file load two clips. Failures
    // are not remembered and are tried again on the next call.
    const std::string key = file.string();
    for (auto& [path, id] : loaded)
        if (path == key)
            return id;
    const auto id = backend.LoadClip(file);
    if (id)
        loaded.emplace_back(key, *id);
    return id;
}

void Mixer::Register(AudioSource* s) { sources.push_back(s); }
void Mixer::Unregister(AudioSource* s) { std::erase(sources, s); }

void Mixer::Reapply()
{
    for (AudioSource* s : sources)
        s->Reapply();
}

void Mixer::Update()
{
    for (AudioSource* s : sources)
        std::erase_if(s->oneShots, [&](const auto& v) { return !backend.IsPlaying(v.first); });
}

AudioSource::AudioSource(Mixer& m, MixerGroup* g) : mixer(m), group(g) { mixer.Register(this); }

AudioSource::~AudioSource()
{
    // Stop ends only the clip's own voice, so the one-shots are stopped separately.
    Stop();
    for (auto& [v, scale] : oneShots)
        mixer.backend.Stop(v);
    mixer.Unregister(this);
}

void AudioSource::SetGroup(MixerGroup* g)
{
    group = g;
    Reapply();
}

float AudioSource::Gain() const { return volume * mixer.GroupGain(group); }

void AudioSource::SetVolume(float v)
{
    volume = std::clamp(v, 0.0f, 1.0f);
    Reapply();
}

void AudioSource::Reapply()
{
    if (voice >= 0 && mixer.backend.IsPlaying(voice))
        mixer.backend.SetVolume(voice, Gain());
    for (auto& [v, scale] : oneShots)
        if (mixer.backend.IsPlaying(v))
            mixer.backend.SetVolume(v, Gain() * scale);
}

void AudioSource::Play()
{
    Stop();
    if (!clip_)
        return;
    voice = mixer.backend.Play(*clip_, loop, Gain());
    paused = false;
}

void AudioSource::Pause()
{
    if (voice >= 0 && !paused && mixer.backend.IsPlaying(voice))
    {
        mixer.backend.Pause(voice);
        paused = true;
    }
}

void AudioSource::UnPause()
{
    if (voice >= 0 && paused)
    {
        mixer.backend.Resume(voice);
        paused = false;
    }
}

void AudioSource::Stop()
{
    if (voice >= 0)
        mixer.backend.Stop(voice);
    voice = -1;
    paused = false;
}

// The flag is needed because the backend counts a paused voice as playing.
bool AudioSource::IsPlaying() const { return voice >= 0 && !paused && mixer.backend.IsPlaying(voice); }

void AudioSource::PlayOneShot(uint32_t clip, float volumeScale)
{
    // The scale is stored with the voice so that Reapply can rebuild its volume later.
    const int v = mixer.backend.Play(clip, false, Gain() * volumeScale);
    if (v >= 0)
        oneShots.emplace_back(v, volumeScale);
}

} // namespace Engine::Audio
