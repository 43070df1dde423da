#pragma once

#include "game/presentation/core/Window.h"

#include <functional>
#include <string>
#include <vector>

namespace Presentation
{

// The look of a generic popup's button.
enum class PopupButtonStyle : int32_t
{
    Default = 0,
    Blue = 1,
};

// One button of a generic popup: its label text id, style, and what it does before the popup closes
// (nothing when empty).
struct PopupButtonData
{
    std::string label;
    PopupButtonStyle style = PopupButtonStyle::Default;
    std::function<void()> action;
};

// The open record of the generic popup: a text, whether it has a close button, and its buttons in order.
class PopupData : public Window::IData
{
public:
    std::string text;
    // Looked up in the current language when not empty (else `text` shows unchanged).
    std::string textId;
    bool closeButtonEnabled = false;
    std::vector<PopupButtonData> buttons;
};

} // namespace Presentation
