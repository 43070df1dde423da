#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/localization/RichTextLocalizedLabel.h"

#include <functional>
#include <string>

namespace Presentation::Screens
{

// A button of the generic popup: its caption and what its press does.
class PopupButton : public Engine::Component
{
public:
    // The caption.
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> label;
    // Run when pressed; may be empty.
    std::function<void()> action;

    // Shows the caption of text id `text` and keeps the action.
    void Init(const std::string& text, std::function<void()> pressed);
    // The press handler: runs the action when set.
    void ActionPressed();
};

} // namespace Presentation::Screens
