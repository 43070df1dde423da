#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowMaker.h"
#include "game/presentation/screens/heroes/HeroShardBar.h"

#include <string>
#include <vector>

namespace State
{
class Hero;
}

namespace Presentation::Screens
{

// The hero popup (HeroDetails): a hero's numbers, skill, shards and what its next level brings for
// what price, with the button that unlocks or upgrades it; arrows leaf through the list's heroes and
// the info button opens the level table.
class HeroDetailsWindow : public Window
{
public:
    // The open record: the hero shown and the heroes to leaf through.
    class Data : public Window::IData
    {
    public:
        State::Hero* hero = nullptr;
        std::vector<State::Hero*> list;
    };

    // The window's settings.
    static WindowSettings Settings();
    // Builds the popup under the windows' root and returns it.
    // `maker` gives a subclass's class and root name (a tutorial variant).
    static HeroDetailsWindow& Build(Engine::UI::Widget& parent,
                                    const WindowMaker<HeroDetailsWindow>& maker = {});
    // The price shown on the button: "<tag> amount" of the first cost that is not the hero's shards,
    // or the language's "FREE" when the next level costs shards only.
    static std::string CostText(const State::Hero& hero);

    HeroDetailsWindow() : Window(Settings()) {}

    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> nameLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> levelLabel;
    HeroShardBar shardBar;
    Engine::Ref<QOV::Localization::RichTextFontLabel> healthLabel;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> abilityLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> descriptionLabel;
    // The whole upgrade block.
    Engine::Ref<Engine::Node> upgrade;
    Engine::Ref<Engine::Node> healthUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> healthUpgradeLabel;
    Engine::Ref<Engine::Node> staminaUpgrade;
    Engine::Ref<QOV::Localization::RichTextFontLabel> staminaUpgradeLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> abilityUpgradeLabel;
    Engine::Ref<Engine::UI::Button> upgradeButton;
    // Which cost is missing when the upgrade cannot be bought.
    Engine::Ref<Engine::UI::Label> missingLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> upgradeCostLabel;
    State::Hero* hero = nullptr;
    std::vector<State::Hero*> list;

    // Takes the hero and the list, then refreshes.
    void SetData(std::shared_ptr<IData> data) override;
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    // The upgrade button: pays and raises the hero's level.
    virtual void ActionUpgrade();
    // The arrows: the popup again on the next or the previous hero of the list, wrapping at both ends.
    void ActionNext();
    void ActionBack();
    // The info button: opens the hero's level table.
    void ActionInfo();

private:
    // Adds the widgets of a window built by Build under its root.
    static void AddWidgets(Engine::UI::Widget& root, HeroDetailsWindow& window);
    void Leaf(int delta);

    // The redraw on hero changes while the popup is open.
    Engine::ScopedSubscription whileOpen;
};

} // namespace Presentation::Screens
