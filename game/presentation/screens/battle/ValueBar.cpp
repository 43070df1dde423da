/*
 * Draws a bar from a track, two overlapping fills and a label. Build creates the parts and keeps
 * pointers to the fills and the label, so it has to run before SetSprites or Set, which use those
 * pointers unchecked. The label's text is left to the owner.
 */
#include "game/presentation/screens/battle/ValueBar.h"

#include <algorithm>

namespace Presentation::Battle::Arena
{

void ValueBar::Build(const std::string& normalSprite, const std::string& changeSprite, float fontSize)
{
    auto& track = Add<Engine::UI::Image>("Track");
    track.Stretch();
    track.SetSprite("ui_bar_bg");
    track.type = Engine::UI::Image::Type::Sliced;
    track.raycastTarget = false;
    auto fill = [this](const std::string& name, const std::string& sprite, float alpha)
    {
        auto& image = Add<Engine::UI::Image>(name);
        image.Stretch(6, 6, 6, 6);
        image.SetSprite(sprite);
        image.type = Engine::UI::Image::Type::Filled;
        image.color.a = alpha;
        image.raycastTarget = false;
        return &image;
    };
    change = fill("Change", changeSprite, 0.55f);
    normal = fill("Normal", normalSprite, 1);
    auto& text = Add<Engine::UI::Label>("Label");
    text.Stretch();
    text.fontSize = fontSize;
    text.bold = true;
    text.color = Engine::Render::Color::Rgb(0xFFF8E8);
    text.shadowColor = Engine::Render::Color::Rgb(0x2A1F3D).WithAlpha(0.9f);
    text.horizontal = Engine::UI::Label::HAlign::Center;
    text.raycastTarget = false;
    label = &text;
}

void ValueBar::SetSprites(const std::string& normalSprite, const std::string& changeSprite)
{
    normal->SetSprite(normalSprite);
    change->SetSprite(changeSprite);
}

void ValueBar::Set(int current, int next, int max)
{
    // A max of zero or less gives an empty bar instead of a division by zero. The cast keeps the
    // division in floats: 3 of 10 gives 0.3, and 12 of 10 is clamped to 1.
    auto share = [max](int value) { return max <= 0 ? 0.0f : std::clamp(static_cast<float>(value) / max, 0.0f, 1.0f); };
    // Current 3 and next 5 of 10 fill 0.3 and 0.5; a drop from 5 to 3 gives the same two fills.
    normal->fillAmount = share(std::min(current, next));
    change->fillAmount = share(std::max(current, next));
}

} // namespace Presentation::Battle::Arena
