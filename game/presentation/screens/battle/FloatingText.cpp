/*
 * Styles a label once in Build, then moves and fades it frame by frame until it destroys itself.
 */
#include "game/presentation/screens/battle/FloatingText.h"

namespace Presentation::Battle
{

namespace
{
constexpr float Length = 1.0f;
}

void FloatingText::Build(int effectiveness)
{
    sizeDelta = {160, 60};
    fontSize = effectiveness > 0 ? 52 : effectiveness < 0 ? 34 : 42;
    bold = true;
    color = effectiveness > 0   ? Engine::Render::Color::Rgb(0xFFE680)
            : effectiveness < 0 ? Engine::Render::Color::Rgb(0xC9C4D6)
                                : Engine::Render::Color::Rgb(0xFFF8E8);
    shadowColor = Engine::Render::Color::Rgb(0x2A1F3D).WithAlpha(0.9f);
    horizontal = HAlign::Center;
    raycastTarget = false;
}

void FloatingText::Set(const std::string& value) { SetText(value + suffix); }

void FloatingText::OnUpdate(float dt, float unscaledDt)
{
    Label::OnUpdate(dt, unscaledDt);
    time += dt;
    anchoredPosition = {0, 90 * (time / Length)};
    // Opaque for the first 0.6 of Length, then a linear fade: at 0.8 s the alpha is 1 - 0.2 / 0.4
    // = 0.5. The max keeps a long last frame from going negative.
    color.a = time < Length * 0.6f ? 1 : std::max(0.0f, 1 - (time - Length * 0.6f) / (Length * 0.4f));
    if (time >= Length)
    {
        Destroy();
    }
}

} // namespace Presentation::Battle
