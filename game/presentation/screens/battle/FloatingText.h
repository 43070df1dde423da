#pragma once

#include "engine/ui/Label.h"

#include <string>

namespace Presentation::Battle
{

// A number that rises and fades over the enemy, then removes itself.
class FloatingText : public Engine::UI::Label
{
public:
    explicit FloatingText(std::string name = "FloatingText") : Label(std::move(name)) {}
    // Shown after the value.
    std::string suffix;
    // Styles the text by effectiveness (+1 strong, 0, -1 weak).
    void Build(int effectiveness);
    // Shows value + suffix.
    void Set(const std::string& value);

    void OnUpdate(float dt, float unscaledDt) override;

private:
    float time = 0;
};

} // namespace Presentation::Battle
