#pragma once

#include "game/presentation/core/AssetTypes.h"
#include "game/presentation/core/Blueprint.h"
#include "game/presentation/core/SoundMixerGroup.h"
#include "game/presentation/core/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Presentation
{

class AssetManager;

// An authored list of assets by id; Init registers its entries with the asset registry.
class AssetList
{
public:
    virtual ~AssetList() = default;
    // Registers the list's entries.
    virtual void Init(AssetManager& assetManager) const = 0;
};

// One entry of a list: an id and its asset.
template <typename T> struct AssetWrapper
{
    std::string id;
    T link;
};

// A list of assets of one type.
template <typename T> class TypedAssetList : public AssetList
{
public:
    // The entries in authored order.
    std::vector<AssetWrapper<T>> list;
    // The entries in authored order.
    const std::vector<AssetWrapper<T>>& AssetWrappers() const { return list; }
};

// Sounds: each entry holds the variants of one sound; every sound plays through one group.
class AudioClipList : public TypedAssetList<std::vector<std::shared_ptr<const AudioClip>>>
{
public:
    SoundMixerGroup audioMixerGroup = SoundMixerGroup::Effect;
    void Init(AssetManager& assetManager) const override;
};

// Materials by id.
class MaterialList : public TypedAssetList<std::shared_ptr<const Material>>
{
public:
    void Init(AssetManager& assetManager) const override;
};

// Template objects by id.
class BlueprintList : public TypedAssetList<std::shared_ptr<const Blueprint>>
{
public:
    void Init(AssetManager& assetManager) const override;
};

// Sprites by id.
class SpriteList : public TypedAssetList<std::shared_ptr<const Sprite>>
{
public:
    void Init(AssetManager& assetManager) const override;
};

// Data templates by id (grid templates among them).
class TemplateList : public TypedAssetList<std::shared_ptr<const Template>>
{
public:
    void Init(AssetManager& assetManager) const override;
};

// Textures by id.
class TextureList : public TypedAssetList<std::shared_ptr<const Texture>>
{
public:
    void Init(AssetManager& assetManager) const override;
};

} // namespace Presentation
