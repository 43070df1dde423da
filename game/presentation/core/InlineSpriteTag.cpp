/*
 * Maps item ids and block statuses to sprite markup for rich text. Init starts BuildAsync, which
 * waits for the Assets phase to end and then lets BuildTable fill one shared map from the
 * currencies, weapons, heroes and random item ids. Both GetItem forms read that map, so before the
 * build they give an empty string.
 */
#include "game/presentation/core/InlineSpriteTag.h"

#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/content/tables/CurrencyType.h"
#include "game/content/tables/GameConstants.h"
#include "game/state/core/InitManager.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace Presentation::Generic
{

std::map<std::string, std::string, std::less<>>& InlineSpriteTag::ItemTags()
{
    // The map is created on the first call; its std::less<> comparator lets find take a
    // string_view without making a string.
    static std::map<std::string, std::string, std::less<>> tags;
    return tags;
}

void InlineSpriteTag::Init()
{
    BuildAsync().Forget();
}

Engine::Task<> InlineSpriteTag::BuildAsync()
{
    co_await State::InitManager::WaitForEnd(State::InitPhase::Assets);
    BuildTable();
}

void InlineSpriteTag::BuildTable()
{
    auto& tags = ItemTags();
    for (Content::CurrencyType type : {Content::CurrencyType::Hard, Content::CurrencyType::Soft, Content::CurrencyType::Orbs})
    {
        std::string id = Content::CurrencyTypeExtensions::ToItemId(type);
        std::string lower = id;
        for (char& c : lower)
        {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // A currency is entered under its own spelling and in lower case, both with the lower-case
        // sprite name: an id Abc is found as Abc and abc, and both name the sprite abc.
        std::string tag = "<sprite name=" + lower + ">";
        tags[id] = tag;
        tags[lower] = tag;
    }
    if (const auto* weapons = Content::ContentWeapons::Instance())
    {
        for (const auto& weapon : weapons->data)
        {
            tags[weapon.id] = std::string(Shard);
        }
    }
    if (const auto* heroes = Content::ContentHeroes::Instance())
    {
        for (const auto& hero : heroes->data)
        {
            tags[hero.id] = std::string(Shard);
        }
    }
    for (std::string_view id : {Constants::GameConstants::Items::RandomWeaponId, Constants::GameConstants::Items::RandomHeroId,
                                Constants::GameConstants::Items::RandomShardId})
    {
        tags[std::string(id)] = std::string(Shard);
    }
}

void InlineSpriteTag::Clear()
{
    ItemTags().clear();
}

std::string InlineSpriteTag::GetItem(std::string_view id)
{
    auto found = ItemTags().find(id);
    return found == ItemTags().end() ? std::string() : found->second;
}

std::string InlineSpriteTag::GetItem(std::string_view id, float tagSize)
{
    std::string tag = GetItem(id);
    // Without this an unknown id would return size and offset markup around nothing.
    if (tag.empty())
    {
        return tag;
    }
    // One decimal with a point whatever the locale; the size rounds half to even.
    char offset[32];
    // Example: a tagSize of 1.5 gives (1 - 1.5) * 12 = -6.0 for the offset and 150 for the size; a
    // tagSize of 1 gives 0.0 and 100.
    std::snprintf(offset, sizeof(offset), "%.1f", static_cast<double>((1 - std::fabs(tagSize)) * 12));
    for (char* c = offset; *c != '\0'; ++c)
    {
        if (*c == ',')
        {
            *c = '.';
        }
    }
    const long size = static_cast<long>(std::nearbyint(static_cast<double>(tagSize) * 100.0));
    return "<voffset=" + std::string(offset) + "><size=" + std::to_string(size) + "%>" + tag + "</size></voffset>";
}

std::string_view InlineSpriteTag::GetStatus(Content::BlockStatus status)
{
    switch (status)
    {
    // The returned views point at string literals, so they stay valid for the whole run.
    case Content::BlockStatus::Boost:
        return "<sprite name=st_boost>";
    case Content::BlockStatus::Drain:
        return "<sprite name=st_drain>";
    case Content::BlockStatus::Freeze:
        return "<sprite name=st_freeze>";
    case Content::BlockStatus::Multi:
        return "<sprite name=st_multi>";
    case Content::BlockStatus::Mana:
        return "<sprite name=st_mana>";
    case Content::BlockStatus::Thorns:
        return "<sprite name=st_thorns>";
    default:
        return {};
    }
}

} // namespace Presentation::Generic
