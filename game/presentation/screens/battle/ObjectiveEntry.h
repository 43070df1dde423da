#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/battle/Enemy.h"

#include <memory>

namespace Presentation::Battle::Arena
{

// One main objective: the enemy's head on its colour and the number still to defeat.
class ObjectiveEntry : public Engine::UI::Widget
{
public:
    explicit ObjectiveEntry(std::string name = "Objective") : Widget(std::move(name)) {}
    // Builds the parts.
    void Build(float size);
    // Wraps a content row in a fresh objective and shows it.
    void Init(const State::ParsedObjective& content);
    // Shows a live objective.
    void Init(const State::Objective& objective);
    // Writes the number still to defeat.
    void Refresh();

    Engine::UI::Label* label = nullptr;

private:
    Engine::UI::Image* bg = nullptr;
    Engine::UI::Image* icon = nullptr;
    const State::Objective* objective = nullptr;
    std::unique_ptr<State::Objective> owned;
};

} // namespace Presentation::Battle::Arena
