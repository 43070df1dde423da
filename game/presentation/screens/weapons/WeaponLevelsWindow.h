#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/ContentWeapons.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/PooledList.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/screens/weapons/WeaponLevelElement.h"

namespace State
{
class Weapon;
}

namespace Presentation::Screens
{

// The weapon level table (WeaponLevels): every level of one weapon, what each changes and its price.
class WeaponLevelsWindow : public Window
{
public:
    // The open record: the weapon.
    class Data : public Window::IData
    {
    public:
        State::Weapon* weapon = nullptr;
    };

    // The window's settings.
    static WindowSettings Settings();
    // Builds the popup under the windows' root and returns it.
    static WeaponLevelsWindow& Build(Engine::UI::Widget& parent);

    WeaponLevelsWindow() : Window(Settings()) {}

    Engine::Ref<QOV::Localization::RichTextFontLabel> nameLabel;
    PooledList<WeaponLevelElement, const Content::ContentWeapons::ParsedWeaponLevel*> levels;
    State::Weapon* weapon = nullptr;

    // Takes the weapon, then refreshes.
    void SetData(std::shared_ptr<IData> data) override;
    // Binds a row to the weapon's content and one of its levels.
    void InitLevel(WeaponLevelElement& row, const Content::ContentWeapons::ParsedWeaponLevel* level);
    // Shows the weapon's name and one row per level of its content, in content order.
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;

private:
    bool listReady = false;
    // The redraw on weapon changes while the table is open.
    Engine::ScopedSubscription whileOpen;
};

} // namespace Presentation::Screens
