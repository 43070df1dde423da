/*
 * Builds the pieces of a popup as static helpers without shared state: each adds a widget to the
 * given parent and returns a reference for the caller to adjust further. Title builds on Line, so
 * a change to Line's layout or colours reaches titles too.
 */
#include "game/presentation/screens/battle/EndWindowParts.h"

#include "game/localization/LocalizationManager.h"

namespace Presentation::Battle
{

namespace
{
const Engine::Render::Color Cream = Engine::Render::Color::Rgb(0xFFF8E8);
const Engine::Render::Color Ink = Engine::Render::Color::Rgb(0x2A1F3D);
} // namespace

Engine::UI::Image& EndWindowParts::Panel(Engine::UI::Widget& root, float width, float height)
{
    auto& panel = root.Add<Engine::UI::Image>("Panel");
    panel.sizeDelta = {width, height};
    panel.SetSprite("ui_frame_popup");
    panel.type = Engine::UI::Image::Type::Sliced;
    return panel;
}

Engine::UI::Label& EndWindowParts::Line(Engine::UI::Widget& panel, const std::string& name, float size,
                                        float y)
{
    auto& label = panel.Add<Engine::UI::Label>(name);
    // The anchors span the panel's top edge, so the width is relative: -80 leaves a margin of 40
    // on each side, and a panel 800 wide gives a line of 720. With the pivot at the top, y places
    // the line's upper edge.
    label.SetAnchors({0, 1}, {1, 1});
    label.pivot = {0.5f, 1};
    label.sizeDelta = {-80, size * 1.6f};
    label.anchoredPosition = {0, y};
    label.fontSize = size;
    label.color = Cream;
    label.shadowColor = Ink.WithAlpha(0.8f);
    label.minFontScale = 0.6f;
    label.horizontal = Engine::UI::Label::HAlign::Center;
    label.raycastTarget = false;
    return label;
}

Engine::UI::Label& EndWindowParts::Title(Engine::UI::Widget& panel, const std::string& textId, float size,
                                         float y)
{
    auto& label = Line(panel, "Title", size, y);
    label.bold = true;
    // The text is looked up once, at the time of the call.
    label.SetText(QOV::Localization::LocalizationManager::GetText(textId));
    return label;
}

// Takes finished text, unlike Title, which takes a text id.
Engine::UI::Button& EndWindowParts::ButtonAt(Engine::UI::Widget& panel, const std::string& name,
                                             const std::string& sprite, const std::string& text,
                                             Engine::Render::Vec2 at, Engine::Render::Vec2 size)
{
    auto& button = panel.Add<Engine::UI::Button>(name);
    // Both anchors are the same point, the middle of the top edge, so size is the button's real
    // size and an x of 0 centres it.
    button.SetAnchors({0.5f, 1}, {0.5f, 1});
    button.pivot = {0.5f, 1};
    button.sizeDelta = size;
    button.anchoredPosition = at;
    auto& bg = button.Add<Engine::UI::Image>("Background");
    bg.Stretch();
    bg.SetSprite(sprite);
    bg.type = Engine::UI::Image::Type::Sliced;
    button.targetGraphic = &bg;
    auto& label = button.Add<Engine::UI::Label>("Label");
    label.Stretch(16, 12, 16, 4);
    label.fontSize = 44;
    label.bold = true;
    label.color = Cream;
    label.shadowColor = Ink.WithAlpha(0.8f);
    label.minFontScale = 0.6f;
    label.horizontal = Engine::UI::Label::HAlign::Center;
    label.SetText(text);
    return button;
}

} // namespace Presentation::Battle
