#pragma once

#include "engine/ui/Label.h"
#include "game/presentation/core/Window.h"

#include <functional>

namespace State
{
class Weapon;
}

namespace Presentation::Battle
{

// The weapon ability popup over the battle: the ability's text; it runs its deselect action after
// a few seconds or on a press outside the weapon area.
class BattleAbilityWindow : public Window
{
public:
    // The open record: the weapon, the area where presses do not count, the deselect action.
    class Data : public IData
    {
    public:
        std::function<void()> deselectedAction;
        Engine::Ref<Engine::UI::Widget> pressIgnoreRect;
        const State::Weapon* weapon = nullptr;
    };

    // The window's authored settings.
    static WindowSettings Settings();

    explicit BattleAbilityWindow(WindowSettings settings = Settings());
    // Builds the widget tree on the window's rectangle.
    void Build();

    void SetData(std::shared_ptr<IData> data) override;
    void Refresh() override;

    // Seconds before the popup deselects by itself.
    float timeoutSeconds = 5;
    // Seconds left.
    float timeRemaining = 0;
    // One frame of the countdown.
    void Tick(float dt);

protected:
    void Update() override;

private:
    void Deselect();

    Engine::UI::Label* desc = nullptr;
    Engine::UI::Label* title = nullptr;
    std::function<void()> deselectedAction;
    const State::Weapon* weapon = nullptr;
    bool timeoutNotified = false;
};

} // namespace Presentation::Battle
