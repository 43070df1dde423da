#pragma once

#include "engine/ui/Widget.h"

#include <algorithm>

namespace Presentation::Generic::BarSizing
{

// A share of a maximum, clamped to 0..1; a maximum that is not positive shows an empty bar.
inline float Share(int value, int max)
{
    if (max <= 0)
    {
        return 0;
    }
    return std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f);
}

inline void SizeTo(Engine::UI::Widget* bar, const Engine::UI::Widget* full, float share, bool horizontal, bool vertical)
{
    if (bar == nullptr || full == nullptr)
    {
        return;
    }
    Engine::Render::Vec2 size = bar->Size();
    const Engine::Render::Vec2 whole = full->Size();
    if (horizontal)
    {
        size.x = whole.x * share;
    }
    if (vertical)
    {
        size.y = whole.y * share;
    }
    bar->SetSize(size);
}

} // namespace Presentation::Generic::BarSizing
