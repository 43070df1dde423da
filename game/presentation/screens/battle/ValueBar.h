#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace Presentation::Battle::Arena
{

// A bar with a current and a predicted value: the normal fill shows the smaller, the change fill
// the larger, and a label the text its owner writes.
class ValueBar : public Engine::UI::Widget
{
public:
    explicit ValueBar(std::string name = "Bar") : Widget(std::move(name)) {}
    // Builds the track, both fills and the label.
    void Build(const std::string& normalSprite, const std::string& changeSprite, float fontSize);
    // Fills by (current, next) against max.
    void Set(int current, int next, int max);
    // Sets the fill sprites.
    void SetSprites(const std::string& normalSprite, const std::string& changeSprite);
    // The label over the bar.
    Engine::UI::Label* label = nullptr;

private:
    Engine::UI::Image* normal = nullptr;
    Engine::UI::Image* change = nullptr;
};

} // namespace Presentation::Battle::Arena
