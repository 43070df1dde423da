/*
 * Builds the console window with its skin, registers it with the window manager, then lays out the
 * DBG button and wires its click to a DebugButton component. The window manager must already exist
 * when this runs, since the console is registered at once.
 */
#include "game/debug/DebugScreens.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/debug/DebugButton.h"
#include "game/debug/DebugWindow.h"
#include "game/presentation/core/WindowManager.h"

namespace Debugs
{

void RegisterDebugScreens(Engine::UI::Widget& windows, std::function<std::string()> findFontFile)
{
    DebugSkin skin;
    skin.findFontFile = std::move(findFontFile);
    auto& console = DebugWindow::Build(windows, skin);
    Presentation::WindowManager::Instance()->Register(console);

    // The toggle sits on a canvas of its own above every layer, a small tab at the right edge
    // just below the currency bar.
    auto& holder = windows.Add<Engine::UI::Widget>("DebugToggle");
    holder.Stretch();
    holder.MakeCanvas(30000, true);
    auto& button = holder.Add<Engine::UI::Button>("Button");
    button.SetAnchors({1, 1}, {1, 1});
    button.pivot = {1, 1};
    // With the anchors and pivot at the top right, the button ends 4 units from the right edge and
    // spans 146 to 218 units below the top.
    button.anchoredPosition = {-4, -146};
    button.sizeDelta = {104, 72};
    auto& face = button.Add<Engine::UI::Image>("Face");
    face.Stretch();
    face.color = Engine::Render::Color::Rgb(0x2b2140);
    face.color.a = 0.85f;
    auto& text = button.Add<Engine::UI::Label>("Text");
    text.Stretch();
    text.SetText("DBG");
    text.horizontal = Engine::UI::Label::HAlign::Center;
    text.bold = true;
    text.fontSize = 30;
    text.color = Engine::Render::Color::Rgb(0xffd76a);
    auto& toggle = button.GetNode().AddComponent<DebugButton>();
    // The click handler holds a reference, not a raw pointer, so a click after the component is
    // gone does nothing.
    Engine::Ref<DebugButton> self = &toggle;
    button.onClick.Add(
        [self]
        {
            if (DebugButton* live = self.Get())
            {
                live->ActionClick();
            }
        });
}

} // namespace Debugs
