#pragma once

#include "engine/core/Cancellation.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/PopupData.h"
#include "game/presentation/core/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Presentation::Screens
{

// The one general-purpose message popup (GenericPopup): a text, a row of buttons, an optional close
// button and an optional periodic check that closes it by itself.
class PopupWindow : public Window
{
public:
    // One button: its caption's text id, its style and its action (may be empty).
    using ButtonWrapper = PopupButtonData;

    // A periodic check, every `interval` seconds of game time, of whether the popup should close.
    struct CloseCheck
    {
        // A check every second.
        explicit CloseCheck(std::function<bool()> getter) : shouldCloseGetter(std::move(getter)) {}
        // A check every `seconds`.
        CloseCheck(float seconds, std::function<bool()> getter)
            : interval(seconds), shouldCloseGetter(std::move(getter))
        {
        }
        float interval = 1;
        std::function<bool()> shouldCloseGetter;
    };

    // The open record: the text (or a text id), buttons, close button, close action and check. The
    // back key's quit question opens the popup with the plain PopupData it is built on.
    class Data : public PopupData
    {
    public:
        Data() { closeButtonEnabled = true; }
        // Run after the popup has closed, whatever closed it.
        std::function<void()> closeAction;
        // Closes the popup by itself when its getter turns true.
        std::optional<CloseCheck> closeCheck;
    };

    // The window's settings.
    static WindowSettings Settings();
    // The template id of a button style.
    static std::string GetButtonBlueprintId(PopupButtonStyle style);
    // Builds the popup under the windows' root, registers its button templates and returns it.
    static PopupWindow& Build(Engine::UI::Widget& parent);

    PopupWindow() : Window(Settings()) {}

    // The message.
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> label;
    // The row that holds the buttons.
    Engine::Ref<Engine::UI::Widget> buttonParent;
    // The close button's object.
    Engine::Ref<Engine::UI::Widget> closeButton;
    // The record being shown.
    std::shared_ptr<PopupData> currentData;

    void SetData(std::shared_ptr<IData> data) override;
    void OnOpen() override;
    void OnClose() override;
    // The press of any popup button: ignored while the window manager is busy; else closes the
    // popup and runs the action at once.
    void ButtonPressed(const std::function<void()>& action);
    // The periodic check: closes the popup when the record's getter says so.
    void CloseIfRequired();

private:
    void CancelCheck();
    Engine::Task<> RunCheck(float interval, Engine::CancellationToken token);

    std::optional<Engine::CancellationSource> checkSource;
};

} // namespace Presentation::Screens
