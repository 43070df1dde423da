/*
 * Joins one saved roster entry with the content rows of its level and the next, and builds ability
 * descriptions from them. The two rows are cached as pointers by RefreshLevels, and the getters
 * read that cache, so a changed saved level shows up after the next refresh. The rows live inside
 * the content's level list, which must outlive the weapon and stay in place.
 */
#include "game/state/weapons/Weapon.h"

#include "game/foundation/EnumInfo.h"
#include "game/state/core/SaveManager.h"
#include "game/state/weapons/AbilityTextServices.h"

#include <cctype>
#include <limits>

namespace State
{

namespace
{

// Matches the level field, so rows may be unordered or have gaps; with duplicates the first one
// wins.
const Weapon::ParsedWeaponLevel* FindLevel(const Weapon::ParsedWeapon& content, int level)
{
    for (const auto& row : content.levels)
    {
        if (row.level == level)
        {
            return &row;
        }
    }
    return nullptr;
}

std::string Colored(Content::BlockColor color, const std::string& text)
{
    return "<#" + AbilityTextServices::Current().ColorHex(color) + ">" + text + "</color>";
}

std::string TargetText(const std::string& textId, Content::AbilityTarget target)
{
    // Any target other than First or All ends up here, so "ability_dmg" becomes
    // "ability_dmg_random".
    const char* suffix = "_random";
    if (target == Content::AbilityTarget::First)
    {
        suffix = "_first";
    }
    else if (target == Content::AbilityTarget::All)
    {
        suffix = "_all";
    }
    return AbilityTextServices::Current().GetText(textId + suffix);
}

// The text id of a block colour's word in ability texts ("color_red").
std::string ColorTextId(Content::BlockColor color)
{
    std::string id = "color_";
    for (const char c : Utility::EnumName(color))
    {
        // tolower is undefined for negative values, hence the cast through unsigned char.
        id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

} // namespace

// Keeps an index instead of a pointer to the entry, so the entry is still found after the roster's
// vector reallocates; its position must not change.
Weapon::Weapon(const ParsedWeapon& content, WeaponState& roster, size_t index)
    : content(&content), roster(&roster), index(index)
{
    RefreshLevels();
}

const std::vector<Content::Common::ItemStack>& Weapon::Costs() const
{
    // A shared empty list, because the method returns a reference.
    static const std::vector<Content::Common::ItemStack> none;
    return contentUnlock ? contentUnlock->costs : none;
}

// Checks neither costs nor the last level, and queues no save; the caller handles those.
void Weapon::UpgradeLevel()
{
    Saved().level += 1;
    RefreshLevels();
}

void Weapon::DebugReset()
{
    Saved().level = 0;
    RefreshLevels();
    SaveManager::Instance()->EnqueueSave();
}

void Weapon::RefreshLevels()
{
    int level = Level();
    contentLevel = FindLevel(*content, level);
    // At the largest int, level + 1 would overflow, so no next row is looked up.
    contentUnlock = level == std::numeric_limits<int>::max() ? nullptr : FindLevel(*content, level + 1);
}

AbilityText Weapon::GetAbilityTranslation(std::optional<int> powerOverride) const
{
    return GetAbilityTranslation(*content, DisplayRow(), powerOverride);
}

AbilityText Weapon::GetAbilityTranslation(const ParsedWeapon& content, const ParsedWeaponLevel* level,
                                          std::optional<int> powerOverride)
{
    auto& services = AbilityTextServices::Current();
    AbilityText result;
    result.textId = "ability_" + content.abilityMain;
    // An override wins even when it is 0.
    int power = powerOverride ? *powerOverride : (level ? level->power : 0);
    std::string powerText = std::to_string(power);
    const std::string colorName = services.GetText(ColorTextId(content.type));
    const auto& kind = content.abilityMain;
    // The parameter order belongs to each text's format. An "add" weapon puts power and colour
    // word inside one coloured span, "convert" colours the word alone. An unlisted kind keeps its
    // text id and gets no parameters.
    if (kind == "add")
    {
        result.parameters = {services.StatusTag(content.abilityStatus),
                             Colored(content.type, powerText + " " + colorName)};
    }
    else if (kind == "convert")
    {
        result.parameters = {powerText, Colored(content.type, colorName),
                             services.StatusTag(content.abilityStatus)};
    }
    else if (kind == "dmg" || kind == "mana_regen")
    {
        result.parameters = {powerText, TargetText(result.textId, content.abilityTarget)};
    }
    else if (kind == "cleanse" || kind == "life_regen" || kind == "stamina_regen")
    {
        result.parameters = {powerText};
    }
    return result;
}

} // namespace State
