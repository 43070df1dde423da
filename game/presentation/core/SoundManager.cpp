/*
 * Plays effects and music through one mixer. Init waits for the Start phase before BuildPlayers
 * creates the mixer and the parent nodes, and for the InitialAssets phase before the menu music
 * starts. Effects share one cached source per mixer group; music tracks are pooled MusicSource
 * players held by id in musicDictionary, from AddMusicClip until DisposeTrack. Playing before the
 * mixer exists does nothing, while volumes set that early are saved and applied by BuildPlayers.
 */
#include "game/presentation/core/SoundManager.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Waits.h"
#include "engine/io/Resources.h"
#include "engine/scene/Node.h"
#include "game/foundation/PrefsManager.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/PoolManager.h"
#include "game/state/core/InitManager.h"

#include <cmath>
#include <vector>

namespace Presentation
{

namespace
{
SoundManager::MixerLoader& Loader()
{
    static SoundManager::MixerLoader loader;
    return loader;
}

// A mixer on a backend that plays nothing, for runs without audio.
std::shared_ptr<Engine::Audio::Mixer> SilentMixer()
{
    // The pointer returned below shares ownership of the whole holder, so the backend lives as
    // long as the mixer is used; being declared first, it is also destroyed after the mixer.
    struct Holder
    {
        Engine::Audio::NullAudioBackend backend;
        std::unique_ptr<Engine::Audio::Mixer> mixer;
    };
    auto holder = std::make_shared<Holder>();
    holder->mixer = Engine::Audio::Mixer::CreateDefault(holder->backend);
    return std::shared_ptr<Engine::Audio::Mixer>(holder, holder->mixer.get());
}

const char* GroupName(SoundMixerGroup group)
{
    return group == SoundMixerGroup::Music ? "Music" : "Effect";
}
} // namespace

// Takes effect only before BuildPlayers has run, because an existing mixer is not replaced.
void SoundManager::SetMixerLoader(MixerLoader loader)
{
    Loader() = std::move(loader);
}

void SoundManager::Init()
{
    InitAsync().Forget();
}

Engine::Task<> SoundManager::InitAsync()
{
    Engine::Ref<SoundManager> self = this;
    // Taken before the first wait, since the manager may be gone afterwards and its members out of
    // reach; self is tested after each wait for the same reason.
    Engine::CancellationToken token = DestroyToken();
    co_await State::InitManager::WaitForEnd(State::InitPhase::Start);
    if (self.Get() == nullptr)
    {
        co_return;
    }
    BuildPlayers();
    co_await State::InitManager::WaitForEnd(State::InitPhase::InitialAssets);
    if (self.Get() == nullptr || token.IsCancellationRequested())
    {
        co_return;
    }
    SetMusicClip("MusicMenu", Transition::SmoothStop);
}

void SoundManager::BuildPlayers()
{
    if (mixer != nullptr)
    {
        return;
    }
    musicParent = &GetNode().AddChild("Music");
    sourceParent = &GetNode().AddChild("OneShots");
    musicTemplate = std::make_shared<Blueprint>("Music", [](Engine::Node& parent) -> Engine::Node& {
        Engine::Node& node = parent.AddChild("Music");
        node.AddComponent<MusicSource>();
        return node;
    });
    mixer = Loader() ? Loader()(MixerPath) : nullptr;
    if (mixer == nullptr)
    {
        mixer = SilentMixer();
    }
    mixerDictionary[MixerGroup::Effect] = mixer->FindGroup("Effect");
    mixerDictionary[MixerGroup::Music] = mixer->FindGroup("Music");
    SetVolume(MusicVolume, GetMusicVolume());
    SetVolume(EffectVolume, GetEffectVolume());
}

void SoundManager::OnDestroy()
{
    musicDictionary.clear();
    // The sources were built on the mixer, so they are released while it still exists.
    groupDictionary.clear();
    MonoSingleton::OnDestroy();
}

Engine::Audio::AudioSource* SoundManager::OneShotSource(MixerGroup group)
{
    auto found = groupDictionary.find(group);
    if (found != groupDictionary.end())
    {
        return found->second.get();
    }
    if (mixer == nullptr)
    {
        // Before the mixer exists a one-shot has no group to play through: it is dropped.
        return nullptr;
    }
    if (Engine::Node* parent = sourceParent.Get())
    {
        parent->AddChild(GroupName(group));
    }
    auto source = std::make_unique<Engine::Audio::AudioSource>(*mixer, mixerDictionary[group]);
    Engine::Audio::AudioSource* result = source.get();
    groupDictionary.emplace(group, std::move(source));
    return result;
}

void SoundManager::PlayOneShot(std::string_view id)
{
    AssetManager* assets = AssetManager::Instance();
    MixerAudioClip* sound = assets != nullptr ? assets->GetAudioClip(id) : nullptr;
    if (sound == nullptr)
    {
        return;
    }
    Engine::Audio::AudioSource* source = OneShotSource(sound->MixerGroup());
    std::shared_ptr<const AudioClip> clip = sound->Random();
    if (source == nullptr || clip == nullptr)
    {
        return;
    }
    // OneShotSource returns a source only once the mixer exists, so the null test above covers
    // mixer too.
    if (auto loaded = mixer->Clip(Engine::Resources::PathOf(clip->resourcePath)))
    {
        source->PlayOneShot(*loaded);
    }
}

void SoundManager::PlayOneShot(std::string id, double delaySeconds)
{
    PlayDelayed(std::move(id), delaySeconds, DestroyToken()).Forget();
}

// The id is taken by value because the coroutine outlives the caller's string. A cancelled wait
// ends the task quietly instead of passing the exception on.
Engine::Task<> SoundManager::PlayDelayed(std::string id, double delaySeconds, Engine::CancellationToken token)
{
    Engine::Ref<SoundManager> self = this;
    try
    {
        co_await Engine::Delay(delaySeconds, token);
    }
    catch (const Engine::TaskCanceled&)
    {
        co_return;
    }
    if (SoundManager* manager = self.Get())
    {
        manager->PlayOneShot(std::string_view(id));
    }
}

MusicSource* SoundManager::Track(std::string_view id) const
{
    auto found = musicDictionary.find(id);
    return found == musicDictionary.end() ? nullptr : found->second.Get();
}

void SoundManager::SetMusicClip(const std::string& id, Transition transition)
{
    // The ids are copied first because an instant stop erases from musicDictionary, which would
    // invalidate the iterator of this loop.
    std::vector<std::string> others;
    for (const auto& [trackId, player] : musicDictionary)
    {
        if (trackId != id)
        {
            others.push_back(trackId);
        }
    }
    for (const auto& other : others)
    {
        RemoveMusicClip(other, transition);
    }
    AddMusicClip(id, transition);
}

void SoundManager::AddMusicClip(const std::string& id, Transition transition)
{
    AssetManager* assets = AssetManager::Instance();
    MixerAudioClip* sound = assets != nullptr ? assets->GetAudioClip(id) : nullptr;
    if (sound == nullptr || mixer == nullptr)
    {
        return;
    }
    std::shared_ptr<const AudioClip> clip = sound->Random();
    if (clip == nullptr)
    {
        return;
    }
    if (MusicSource* existing = Track(id))
    {
        // Random may return another clip of the same sound than the one playing. If it is the same
        // clip, the player is raised and resumed, which is how a paused track comes back.
        if (existing->Clip() == clip)
        {
            existing->FadeTowards(1);
            existing->UnPause();
            return;
        }
        // Moved aside under a free id, which it keeps, so that its fade-out removes only itself.
        std::string aside = id + "_removal";
        // MusicMenu becomes MusicMenu_removal, or MusicMenu_removal_removal while an earlier one
        // still holds that key.
        while (musicDictionary.contains(aside))
        {
            aside += "_removal";
        }
        musicDictionary.erase(id);
        musicDictionary[aside] = existing;
        // DisposeTrack looks the entry up by the player's own id, so that id must match the new
        // key.
        existing->Rename(aside);
        RemoveMusicClip(aside, IsSmooth(transition) ? Transition::SmoothStop : Transition::InstantStop);
    }
    Engine::Node* parent = musicParent.Get();
    if (parent == nullptr)
    {
        return;
    }
    MusicSource* player = PoolManager::Instance()->GetPool<MusicSource>(musicTemplate).Get(*parent);
    if (player == nullptr)
    {
        return;
    }
    musicDictionary[id] = player;
    // A smooth transition starts at 0 and fades in; an instant one starts at 1, the level the fade
    // below aims for.
    player->Init(id, mixer, mixerDictionary[sound->MixerGroup()], clip, IsSmooth(transition) ? 0.0f : 1.0f);
    player->FadeTowards(1);
}

void SoundManager::DisposeTrack(MusicSource& player)
{
    // The entry is erased only if it still points to this player, so a newer track under the same
    // id is kept.
    auto found = musicDictionary.find(player.Id());
    if (found != musicDictionary.end() && found->second.Get() == &player)
    {
        musicDictionary.erase(found);
    }
    if (player.Source() != nullptr)
    {
        player.Source()->Stop();
    }
    PoolManager::Instance()->GetPool<MusicSource>(musicTemplate).Dispose(player);
}

// The end action either pauses the track, which stays in musicDictionary for AddMusicClip to
// resume, or disposes of it. It runs at once for an instant transition; for a smooth one it is
// handed to the player as its silenced callback before the fade to 0 begins.
void SoundManager::RemoveMusicClip(const std::string& id, Transition transition)
{
    MusicSource* player = Track(id);
    if (player == nullptr)
    {
        return;
    }
    Engine::Ref<SoundManager> self = this;
    std::function<void(MusicSource&)> end;
    if (IsPause(transition))
    {
        end = [](MusicSource& source) { source.Pause(); };
    }
    else
    {
        end = [self](MusicSource& source) {
            if (SoundManager* manager = self.Get())
            {
                manager->DisposeTrack(source);
            }
        };
    }
    if (IsSmooth(transition))
    {
        player->SetSilencedCallback(end);
        player->FadeTowards(0);
    }
    else
    {
        end(*player);
    }
}

void SoundManager::SetVolume(std::string_view parameter, float volume)
{
    if (mixer != nullptr)
    {
        mixer->SetFloat(parameter, Engine::Audio::Mixer::LinearToDb(volume));
    }
}

void SoundManager::SetMusicVolume(float volume)
{
    SetVolume(MusicVolume, volume);
    // The stored value stays linear; only the mixer receives decibels.
    Utility::PrefsManager::SetFloat(MusicVolume, volume);
    Utility::PrefsManager::Save();
}

void SoundManager::SetEffectVolume(float volume)
{
    SetVolume(EffectVolume, volume);
    Utility::PrefsManager::SetFloat(EffectVolume, volume);
    Utility::PrefsManager::Save();
}

float SoundManager::GetMusicVolume() const
{
    return Utility::PrefsManager::GetFloat(MusicVolume, 1.0f);
}

float SoundManager::GetEffectVolume() const
{
    return Utility::PrefsManager::GetFloat(EffectVolume, 1.0f);
}

} // namespace Presentation
