/*
 * Connects one popup button's caption and press to whatever Init last gave it, passing over a
 * missing caption or action.
 */
#include "game/presentation/screens/popups/PopupButton.h"

namespace Presentation::Screens
{

void PopupButton::Init(const std::string& text, std::function<void()> pressed)
{
    if (auto* caption = label.Get())
    {
        caption->Refresh(text);
    }
    action = std::move(pressed);
}

void PopupButton::ActionPressed()
{
    if (action)
    {
        action();
    }
}

} // namespace Presentation::Screens
