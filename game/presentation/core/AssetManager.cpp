/*
 * Fills one dictionary per asset type from the catalogue's lists and answers lookups by id from
 * them. Init hands two coroutines to the start-up phases; each obtains lists and passes them to
 * HandleAssetList, which calls the list's own Init, which calls back into the Register overload
 * for its type. Registration only inserts ids that are still free, so the order in which lists
 * arrive decides which asset an id stands for. Lookups do not load anything: an id whose list has
 * not been registered yet yields null.
 */
#include "game/presentation/core/AssetManager.h"

#include "engine/core/SharedTask.h"
#include "engine/core/Waits.h"
#include "game/presentation/core/AssetCatalogue.h"
#include "game/state/core/InitManager.h"

namespace Presentation
{

// Here *this has its concrete type, so overload resolution picks the matching Register; a caller
// holding only an AssetList reference could not choose it. The other Init methods work the same
// way, and a new kind of list needs both its Init and its Register.
void AudioClipList::Init(AssetManager& assetManager) const
{
    assetManager.Register(*this);
}
void MaterialList::Init(AssetManager& assetManager) const
{
    assetManager.Register(*this);
}
void BlueprintList::Init(AssetManager& assetManager) const
{
    assetManager.Register(*this);
}
void SpriteList::Init(AssetManager& assetManager) const
{
    assetManager.Register(*this);
}
void TemplateList::Init(AssetManager& assetManager) const
{
    assetManager.Register(*this);
}
void TextureList::Init(AssetManager& assetManager) const
{
    assetManager.Register(*this);
}

void AssetManager::Init()
{
    State::InitManager::WaitForAt(State::InitPhase::InitialAssets, ResourcesAsync());
    State::InitManager::WaitForAt(State::InitPhase::Assets, LabelledListsAsync());
}

Engine::Task<> AssetManager::ResourcesAsync()
{
    // The manager can be destroyed while the coroutine is suspended, and `this` would not show it.
    // The handle is therefore tested after each wait, before members are used again.
    Engine::Ref<AssetManager> self = this;
    // Each list loads over a frame, sounds first.
    co_await Engine::NextFrame();
    if (self.Get() == nullptr)
    {
        co_return;
    }
    if (auto music = AssetCatalogue::LoadResource(InitialMusicPath))
    {
        HandleAssetList(*music);
    }
    co_await Engine::NextFrame();
    if (self.Get() == nullptr)
    {
        co_return;
    }
    if (auto blueprints = AssetCatalogue::LoadResource(InitialBlueprintsPath))
    {
        HandleAssetList(*blueprints);
    }
}

Engine::Task<> AssetManager::LabelledListsAsync()
{
    Engine::Ref<AssetManager> self = this;
    // This is a copy of the matching loaders, so a loader that adds lists to the catalogue while
    // it runs does not disturb the loop. Lists added after this point are not picked up by this
    // pass.
    std::vector<AssetCatalogue::Loader> loaders = AssetCatalogue::Labelled(AssetManagerLabel);
    for (const auto& loader : loaders)
    {
        if (self.Get() == nullptr)
        {
            co_return;
        }
        // A loader may return null, which skips that list and lets the rest load.
        if (auto list = loader())
        {
            HandleAssetList(*list);
        }
    }
    // The catalogue reports its completion on the frame loop.
    co_await Engine::NextFrame();
}

void AssetManager::HandleAssetList(const AssetList& assetList)
{
    assetList.Init(*this);
}

void AssetManager::Register(const AudioClipList& list)
{
    for (const auto& entry : list.AssetWrappers())
    {
        std::deque<std::shared_ptr<const AudioClip>> clips(entry.link.begin(), entry.link.end());
        // Builds the sound in place from the group and its clips, but only for a new id. If one
        // list registers "click" with two variants and a later one brings "click" with five, the
        // two variants and the first list's mixer group stay.
        soundDictionary.try_emplace(entry.id, list.audioMixerGroup, std::move(clips));
    }
}

namespace
{
// Copies the shared pointer, so the asset outlives the list it came from. A null link also
// occupies its id, and a later entry with that id is then ignored.
template <typename Map, typename List> void AddAll(Map& map, const List& list)
{
    for (const auto& entry : list.AssetWrappers())
    {
        map.try_emplace(entry.id, entry.link);
    }
}
} // namespace

void AssetManager::Register(const MaterialList& list)
{
    AddAll(materialDictionary, list);
}
void AssetManager::Register(const BlueprintList& list)
{
    AddAll(blueprintDictionary, list);
}
void AssetManager::Register(const SpriteList& list)
{
    AddAll(spriteDictionary, list);
}
void AssetManager::Register(const TemplateList& list)
{
    AddAll(templateDictionary, list);
}
void AssetManager::Register(const TextureList& list)
{
    AddAll(textureDictionary, list);
}

// The value-initialised mapped_type is a null shared_ptr, which is how an unknown id becomes null.
// The maps compare with std::less<>, so a string_view is looked up without building a string. The
// return type is deduced, so this definition has to stay above the getters that call it.
template <typename Map> auto AssetManager::Find(const Map& map, std::string_view id)
{
    auto found = map.find(id);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

MixerAudioClip* AssetManager::GetAudioClip(const std::string* id, bool logMissing)
{
    return id == nullptr ? nullptr : GetAudioClip(std::string_view(*id), logMissing);
}

// Points at the entry inside the map instead of sharing ownership as the other getters do. Map
// nodes do not move on insertion and nothing here erases them, so the pointer holds for as long as
// the manager lives, but no longer.
MixerAudioClip* AssetManager::GetAudioClip(std::string_view id, bool)
{
    auto found = soundDictionary.find(id);
    return found == soundDictionary.end() ? nullptr : &found->second;
}

std::shared_ptr<const Material> AssetManager::GetMaterial(std::string_view id, bool) const
{
    return Find(materialDictionary, id);
}
std::shared_ptr<const Blueprint> AssetManager::GetBlueprint(std::string_view id, bool) const
{
    return Find(blueprintDictionary, id);
}
std::shared_ptr<const Sprite> AssetManager::GetSprite(std::string_view id, bool) const
{
    return Find(spriteDictionary, id);
}
std::shared_ptr<const Template> AssetManager::GetTemplate(std::string_view id, bool) const
{
    return Find(templateDictionary, id);
}
std::shared_ptr<const Texture> AssetManager::GetTexture(std::string_view id, bool) const
{
    return Find(textureDictionary, id);
}

std::vector<MixerAudioClip*> AssetManager::GetAudioClips(const std::vector<std::string>& ids, bool logMissing)
{
    std::vector<MixerAudioClip*> result;
    for (const auto& id : ids)
    {
        result.push_back(GetAudioClip(std::string_view(id), logMissing));
    }
    return result;
}

namespace
{
// The element type follows from what `get` returns, so one helper serves every shared_ptr getter.
// Duplicates are kept: with only "a" registered, the ids "a", "x", "a" give the asset, null and
// the same asset again, and index i of the result matches index i of the ids.
template <typename Get> auto MapIds(const std::vector<std::string>& ids, Get get)
{
    std::vector<decltype(get(std::string_view{}))> result;
    for (const auto& id : ids)
    {
        result.push_back(get(id));
    }
    return result;
}
} // namespace

std::vector<std::shared_ptr<const Material>> AssetManager::GetMaterials(const std::vector<std::string>& ids,
                                                                        bool logMissing) const
{
    return MapIds(ids, [&](std::string_view id) { return GetMaterial(id, logMissing); });
}
std::vector<std::shared_ptr<const Blueprint>> AssetManager::GetBlueprints(const std::vector<std::string>& ids,
                                                                          bool logMissing) const
{
    return MapIds(ids, [&](std::string_view id) { return GetBlueprint(id, logMissing); });
}
std::vector<std::shared_ptr<const Sprite>> AssetManager::GetSprites(const std::vector<std::string>& ids,
                                                                    bool logMissing) const
{
    return MapIds(ids, [&](std::string_view id) { return GetSprite(id, logMissing); });
}
std::vector<std::shared_ptr<const Template>> AssetManager::GetTemplates(const std::vector<std::string>& ids,
                                                                        bool logMissing) const
{
    return MapIds(ids, [&](std::string_view id) { return GetTemplate(id, logMissing); });
}
std::vector<std::shared_ptr<const Texture>> AssetManager::GetTextures(const std::vector<std::string>& ids,
                                                                      bool logMissing) const
{
    return MapIds(ids, [&](std::string_view id) { return GetTexture(id, logMissing); });
}

} // namespace Presentation
