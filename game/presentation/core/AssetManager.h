#pragma once

#include "engine/core/Task.h"
#include "game/foundation/MonoSingleton.h"
#include "game/presentation/core/AssetList.h"
#include "game/presentation/core/AssetTypes.h"
#include "game/presentation/core/Blueprint.h"
#include "game/presentation/core/MixerAudioClip.h"
#include "game/presentation/core/Template.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Presentation
{

// The one place where the game finds its art and sound by id: sprites, template objects, materials,
// sounds with their mixer group, data templates and textures. Lists reach it from two built-in
// resources early in start-up and from the catalogue by the label "AssetManager". The first asset
// registered under an id stays for the whole run; a lookup of a null or unknown id yields null.
class AssetManager : public Utility::MonoSingleton<AssetManager>
{
public:
    static constexpr std::string_view AssetManagerLabel = "AssetManager";
    static constexpr std::string_view InitialMusicPath = "InitialAssets/Music";
    static constexpr std::string_view InitialBlueprintsPath = "InitialAssets/Prefabs";

    // Starts loading the built-in lists (joined to InitialAssets) and the labelled lists (joined to
    // Assets); returns at once.
    void Init();
    // Loads the two built-in lists, sounds first; a missing one is skipped.
    Engine::Task<> ResourcesAsync();
    // Loads every catalogue list with the label "AssetManager".
    Engine::Task<> LabelledListsAsync();
    // Registers a list's entries (through the list's own Init).
    void HandleAssetList(const AssetList& assetList);

    // Adds the entries of a list; ids already registered keep their first asset.
    void Register(const AudioClipList& list);
    void Register(const MaterialList& list);
    void Register(const BlueprintList& list);
    void Register(const SpriteList& list);
    void Register(const TemplateList& list);
    void Register(const TextureList& list);

    // Single lookups: the asset under an id, or null. `logMissing` has no effect.
    MixerAudioClip* GetAudioClip(const std::string* id, bool logMissing = true);
    MixerAudioClip* GetAudioClip(std::string_view id, bool logMissing = true);
    std::shared_ptr<const Material> GetMaterial(std::string_view id, bool logMissing = true) const;
    std::shared_ptr<const Blueprint> GetBlueprint(std::string_view id, bool logMissing = true) const;
    std::shared_ptr<const Sprite> GetSprite(std::string_view id, bool logMissing = true) const;
    std::shared_ptr<const Template> GetTemplate(std::string_view id, bool logMissing = true) const;
    std::shared_ptr<const Texture> GetTexture(std::string_view id, bool logMissing = true) const;
    // The data template under an id as a derived type, or null (also for another type).
    template <typename T> std::shared_ptr<const T> GetTemplateAs(std::string_view id) const
    {
        return std::dynamic_pointer_cast<const T>(GetTemplate(id));
    }

    // Plural lookups: one result per id, in order (null for an unknown id).
    std::vector<MixerAudioClip*> GetAudioClips(const std::vector<std::string>& ids, bool logMissing = true);
    std::vector<std::shared_ptr<const Material>> GetMaterials(const std::vector<std::string>& ids,
                                                              bool logMissing = true) const;
    std::vector<std::shared_ptr<const Blueprint>> GetBlueprints(const std::vector<std::string>& ids,
                                                                bool logMissing = true) const;
    std::vector<std::shared_ptr<const Sprite>> GetSprites(const std::vector<std::string>& ids,
                                                          bool logMissing = true) const;
    std::vector<std::shared_ptr<const Template>> GetTemplates(const std::vector<std::string>& ids,
                                                              bool logMissing = true) const;
    std::vector<std::shared_ptr<const Texture>> GetTextures(const std::vector<std::string>& ids,
                                                            bool logMissing = true) const;

private:
    template <typename Map> static auto Find(const Map& map, std::string_view id);

    std::map<std::string, MixerAudioClip, std::less<>> soundDictionary;
    std::map<std::string, std::shared_ptr<const Material>, std::less<>> materialDictionary;
    std::map<std::string, std::shared_ptr<const Blueprint>, std::less<>> blueprintDictionary;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> spriteDictionary;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templateDictionary;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textureDictionary;
};

} // namespace Presentation
