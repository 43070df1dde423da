#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

#include <functional>

namespace State
{
class ArenaManager;
}

namespace Presentation::Battle::Arena
{

class ValueBar;

// A weapon button of the loadout: its icon on its colour, the damage, and the mana bar with a mark
// when full.
class WeaponSlot : public Engine::UI::Button
{
public:
    explicit WeaponSlot(std::string name = "Weapon") : Button(std::move(name)) {}
    // Builds the parts; a press calls `use` with the slot's index.
    void Build(int index, std::function<void(int)> use);
    // Draws the arena's weapon at the slot's index.
    void Init(State::ArenaManager& arena);
    // Redraws the mana bar and the full mark.
    void Refresh();

    Engine::UI::Widget* manaFull = nullptr;
    Engine::UI::Label* dmgLabel = nullptr;

private:
    State::ArenaManager* arena = nullptr;
    int index = 0;
    Engine::UI::Image* background = nullptr;
    Engine::UI::Image* icon = nullptr;
    ValueBar* manaBar = nullptr;
};

} // namespace Presentation::Battle::Arena
