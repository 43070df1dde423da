#pragma once

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/OfferTimer.h"
#include "game/presentation/core/Window.h"

#include <functional>
#include <string>

// Small pieces the screens are built from: framed panels, images, labels driven by the localized
// label components, buttons with captions, and the screens' shared colours.
namespace Presentation::Screens::Kit
{

using Engine::Render::Color;
using Engine::UI::Vec2;

// The palette of the art direction.
inline const Color ink = Color::Rgb(0x2A1F3D);
inline const Color cream = Color::Rgb(0xFFF8E8);
inline const Color backdrop = Color::Rgb(0x2F2646);
inline const Color gold = Color::Rgb(0xF5C518);
// The smallest fraction of its size a label's text shrinks to when it does not fit its box.
inline constexpr float minTextScale = 0.6f;

// Places a widget with its pivot and anchors at `anchor` of the parent, moved by `offset`, sized `size`.
void Place(Engine::UI::Widget& widget, Vec2 anchor, Vec2 offset, Vec2 size);
// An image of a sprite id as the catalogue names it.
Engine::UI::Image& AddImage(Engine::UI::Widget& parent, std::string name, std::string sprite, Vec2 anchor,
                            Vec2 offset, Vec2 size, bool sliced = false);
// A text label (cream, centred) with a rich-text font label on its node.
Engine::UI::Label& AddLabel(Engine::UI::Widget& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
                            float fontSize, Color color = cream);
// The font label that writes computed texts into a label.
QOV::Localization::RichTextFontLabel& FontLabelOf(Engine::UI::Label& label);
// A label whose text comes from the current language, with its localized label component.
QOV::Localization::RichTextLocalizedLabel& AddLocalizedLabel(Engine::UI::Widget& parent, std::string name,
                                                             Vec2 anchor, Vec2 offset, Vec2 size,
                                                             float fontSize, Color color = cream);
// A localized countdown label ("offer_timer") with an OfferTimer on its node.
Generic::OfferTimer& AddCountdown(Engine::UI::Widget& parent, std::string name, Vec2 anchor, Vec2 offset,
                                  Vec2 size, float fontSize, Color color = cream);
// A button on a sliced sprite, its press bound to `action`.
Engine::UI::Button& AddButton(Engine::UI::Widget& parent, std::string name, std::string sprite, Vec2 anchor,
                              Vec2 offset, Vec2 size, std::function<void()> action);
// A bold caption across a button, localized by `textId`.
QOV::Localization::RichTextLocalizedLabel& AddCaption(Engine::UI::Button& button, const std::string& textId,
                                                      float fontSize = 44);
// The popup's frame centred in a window, `size` units large; it takes the taps that land on it.
Engine::UI::Image& AddPopupFrame(Engine::UI::Widget& window, Vec2 size);
// The round close button at a frame's top right corner.
Engine::UI::Button& AddCloseButton(Engine::UI::Widget& frame, std::function<void()> action);
// Shows the sprite the asset registry holds under `id`, or none.
void ShowSprite(Engine::UI::Image* image, const std::string& id);
// Plays "menu_popup" a third of the window's animation after now.
void PlayPopupSound(const Window& window);
// Lays the screen out now, so that a widget just activated has its real rectangle (a slide measures it).
void LayoutNow();
// Plays "menu_button".
void PlayButtonSound();

// Redraws the window (its Refresh) on every raise of `event`, for as long as the handle holds.
template <typename... Args>
Engine::ScopedSubscription RefreshOn(Window& window, Engine::Event<Args...>& event)
{
    return event.SubscribeScoped(
        [held = Engine::Ref<Window>(&window)](Args...)
        {
            if (Window* live = held.Get())
            {
                live->Refresh();
            }
        });
}

} // namespace Presentation::Screens::Kit
