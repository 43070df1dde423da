#pragma once

#include "engine/ui/Label.h"
#include "game/presentation/screens/stages/StartedGame.h"
#include "game/presentation/screens/weapons/WeaponDetailsWindow.h"
#include "game/presentation/screens/weapons/WeaponLevelsWindow.h"
#include "game/presentation/screens/weapons/WeaponListWindow.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/weapons/WeaponManager.h"

#include <string>

namespace Testing
{

// The started game with helpers to open the weapon screens, give items and read labels.
class WeaponScreens : public StartedGame
{
protected:
    using WeaponListWindow = Presentation::Screens::WeaponListWindow;
    using WeaponDetailsWindow = Presentation::Screens::WeaponDetailsWindow;
    using WeaponLevelsWindow = Presentation::Screens::WeaponLevelsWindow;

    State::WeaponManager& Roster() { return *State::WeaponManager::Instance(); }
    State::Weapon& Weapon(const std::string& id) { return *Roster().Find(id); }

    WeaponListWindow& OpenList()
    {
        Windows().Open(Presentation::WindowType::WeaponList, nullptr, 0);
        Settle();
        return WindowOf<WeaponListWindow>(Presentation::WindowType::WeaponList);
    }

    WeaponDetailsWindow& OpenDetails(State::Weapon& weapon, std::vector<State::Weapon*> list = {})
    {
        auto data = std::make_shared<WeaponDetailsWindow::Data>();
        data->list = list.empty() ? std::vector<State::Weapon*>{&weapon} : std::move(list);
        data->weapon = &weapon;
        Windows().Open(Presentation::WindowType::WeaponDetails, data, 0);
        Settle();
        return WindowOf<WeaponDetailsWindow>(Presentation::WindowType::WeaponDetails);
    }

    // Adds (or with a negative amount removes) items, and lets the inventory notice go out.
    void Give(const std::string& id, int amount)
    {
        State::InventoryManager::Instance()->ChangeAmount(id, amount);
        Frames();
    }

    // Sets a weapon's saved level directly and announces it.
    void SetLevel(State::Weapon& weapon, int level)
    {
        weapon.Saved().level = level;
        weapon.RefreshLevels();
        State::WeaponManager::EventWeaponsChanged.Raise();
    }

    // The text of the label on a label component's node, or "<none>".
    template <typename T> static std::string TextOf(const Engine::Ref<T>& component)
    {
        const auto* label = component.Get() != nullptr
                                ? component->GetNode().template GetComponent<Engine::UI::Label>()
                                : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }

    // Whether a group, or the node of a component, is set active.
    static bool Shown(const Engine::Ref<Engine::Node>& node)
    {
        return node.Get() != nullptr && node->ActiveSelf();
    }
    template <typename T> static bool Shown(const Engine::Ref<T>& component)
    {
        return component.Get() != nullptr && component->GetNode().ActiveSelf();
    }

    // The text across a shard bar.
    static std::string BarText(const Engine::Ref<Presentation::Generic::SingleBar>& bar)
    {
        auto* widget = bar.Get() != nullptr ? bar->GetNode().GetComponent<Engine::UI::Widget>() : nullptr;
        auto* label = widget != nullptr ? dynamic_cast<Engine::UI::Label*>(widget->Find("Label")) : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }
};

} // namespace Testing
