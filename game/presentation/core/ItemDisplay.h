#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/content/tables/BlockColor.h"
#include "game/content/tables/ItemStack.h"
#include "game/localization/RichTextFontLabel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Presentation::Generic
{

// Shows any reward or cost: the item's icon and background, and its amount with its sprite tag.
class ItemDisplay : public Engine::Component
{
public:
    // What the display needs to know of a weapon of the player's roster.
    struct WeaponLook
    {
        std::string iconId;
        Content::BlockColor color = Content::BlockColor::Colorless;
    };
    // Where the display learns whether an id is a weapon or a hero of the player's roster.
    struct Roster
    {
        std::function<std::optional<WeaponLook>(std::string_view)> findWeapon;
        std::function<bool(std::string_view)> isHero;
    };
    // Sets the roster every display reads.
    static void SetRoster(Roster roster);

    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Engine::UI::Image> bg;
    Engine::Ref<QOV::Localization::RichTextFontLabel> amountLabel;

    // Draws the item's graphics and writes "{tag} {amount}".
    void Set(const Content::Common::ItemStack& item);
    // Draws the graphics of an item id.
    void SetGraphics(std::string_view id);
};

// An item display with claimed, unclaimed and doubled marks and a changeable amount colour.
class RewardItemDisplay : public ItemDisplay
{
public:
    Engine::Ref<Engine::Node> claimedGroup;
    Engine::Ref<Engine::Node> unclaimedGroup;
    Engine::Ref<Engine::Node> doubledGroup;
    // The text widget the amount label writes into (its colour is changed).
    Engine::Ref<Engine::UI::Label> amountText;

    // Shows the claimed mark (true) or the unclaimed one.
    RewardItemDisplay& SetAwarded(bool state);
    // Hides both marks.
    RewardItemDisplay& HideAwarded();
    // Shows or hides the doubled mark.
    RewardItemDisplay& SetDoubled(bool state);
    // Sets the amount's colour, or restores the first colour it had when none is given.
    RewardItemDisplay& SetLabelColor(std::optional<Engine::Render::Color> color);

private:
    std::optional<Engine::Render::Color> baseColor;
};

} // namespace Presentation::Generic
