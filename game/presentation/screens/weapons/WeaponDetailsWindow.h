#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/SingleBar.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowMaker.h"
#include "game/presentation/screens/weapons/WeaponIcon.h"

#include <string>
#include <vector>

namespace State
{
class Weapon;
}

namespace Presentation::Screens
{

// The weapon popup (WeaponDetails): a weapon's numbers, ability, next level and its price, with the
// upgrade (or unlock) button; it leafs through the weapons of the list's tab and opens the level table.
class WeaponDetailsWindow : public Window
{
public:
    // The open record: the weapons to leaf through and the one shown.
    class Data : public Window::IData
    {
    public:
        std::vector<State::Weapon*> list;
        State::Weapon* weapon = nullptr;
    };

    // The window's settings.
    static WindowSettings Settings();
    // Builds the popup under the windows' root and returns it.
    // `maker` gives a subclass's class and root name (a tutorial variant).
    static WeaponDetailsWindow& Build(Engine::UI::Widget& parent,
                                      const WindowMaker<WeaponDetailsWindow>& maker = {});
    // The price written on the button: "{0} {1}" with the tag and amount of the first cost that is
    // not the weapon's shards, or the language's "FREE".
    static std::string CostText(const State::Weapon& weapon);
    // The index `delta` steps from `index` in a list of `count`, wrapping at both ends.
    static size_t Step(size_t index, size_t count, int delta);

    WeaponDetailsWindow() : Window(Settings()) {}

    Engine::Ref<WeaponIcon> weaponIcon;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> nameLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> levelLabel;
    Engine::Ref<Generic::SingleBar> shardBar;
    Engine::Ref<QOV::Localization::RichTextFontLabel> damageLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> manaLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> abilityLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> symbolLabel;
    // The upgrade block: the next level's numbers, its ability and the button.
    Engine::Ref<Engine::Node> upgrade;
    Engine::Ref<Engine::Node> damageUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> damageUpgradeLabel;
    Engine::Ref<Engine::Node> manaUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> manaUpgradeLabel;
    Engine::Ref<Engine::Node> staminaUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaUpgradeLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> abilityUpgradeLabel;
    Engine::Ref<Engine::UI::Button> upgradeButton;
    // Which cost is missing when the upgrade cannot be bought.
    Engine::Ref<Engine::UI::Label> missingLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> upgradeCostLabel;
    std::vector<State::Weapon*> list;
    State::Weapon* weapon = nullptr;

    // Takes the weapon and the list, then refreshes.
    void SetData(std::shared_ptr<IData> data) override;
    // Redraws the weapon, its next level and the button.
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    // Upgrades (or unlocks) the weapon.
    virtual void ActionUpgrade();
    // Shows the next or the previous weapon of the list, wrapping around.
    void ActionNext();
    void ActionBack();
    // Opens the level table of the weapon.
    void ActionInfo();

private:
    // Adds the widgets of a window built by Build under its root.
    static void AddWidgets(Engine::UI::Widget& root, WeaponDetailsWindow& window);
    void RefreshAbility();
    void Leaf(int delta);

    // The redraw on weapon changes while the popup is open.
    Engine::ScopedSubscription whileOpen;
};

} // namespace Presentation::Screens
