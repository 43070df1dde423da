/*
 * Shows a message popup that is built once and refilled for each record. SetData replaces the text
 * and buttons, stops the previous record's periodic check and starts a new one if the record asks
 * for it. A button press closes the popup through WindowManager and then runs the button's action;
 * the check closes it the same way when its getter returns true. OnClose ends the check and runs
 * the record's close action.
 */
#include "game/presentation/screens/popups/PopupWindow.h"

#include "engine/core/Waits.h"
#include "engine/ui/LayoutGroup.h"
#include "game/presentation/core/AssetList.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/PopupButton.h"
#include "game/presentation/screens/popups/ScreenKit.h"

namespace Presentation::Screens
{

namespace
{

// A popup button of one style: a sliced button with a caption that presses its PopupButton.
Engine::Node& MakeButton(Engine::Node& parent, const std::string& sprite)
{
    // The parent must carry a Widget, as it is dereferenced on the next line.
    Engine::UI::Widget* row = parent.GetComponent<Engine::UI::Widget>();
    // No handler is passed here, because the press goes to the PopupButton that is added below and
    // attached through onClick.
    auto& button = Kit::AddButton(*row, "Button", sprite, {0.5f, 0.5f}, {0, 0}, {300, 130}, nullptr);
    // The preferred size tells the row's horizontal layout how much room to give each button.
    button.Element().preferredWidth = 300;
    button.Element().preferredHeight = 130;
    auto& popupButton = button.GetNode().AddComponent<PopupButton>();
    popupButton.label = &Kit::AddCaption(button, "");
    Engine::Ref<PopupButton> handle = &popupButton;
    button.onClick.Add(
        [handle]
        {
            if (PopupButton* pressed = handle.Get())
            {
                pressed->ActionPressed();
            }
        });
    return button.GetNode();
}

} // namespace

WindowSettings PopupWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::GenericPopup;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

// Any style other than Blue gets the green button. The ids must match those registered in Build,
// or SetData finds no blueprint and leaves the button out.
std::string PopupWindow::GetButtonBlueprintId(PopupButtonStyle style)
{
    return style == PopupButtonStyle::Blue ? "popup_button_blue" : "popup_button";
}

PopupWindow& PopupWindow::Build(Engine::UI::Widget& parent)
{
    BlueprintList templates;
    templates.list.push_back({"popup_button", std::make_shared<Blueprint>("popup_button", [](Engine::Node& row) -> Engine::Node& {
                                  return MakeButton(row, "ui_button_green");
                              })});
    templates.list.push_back({"popup_button_blue", std::make_shared<Blueprint>("popup_button_blue", [](Engine::Node& row) -> Engine::Node& {
                                  return MakeButton(row, "ui_button_blue");
                              })});
    // The asset manager must exist before Build runs. SetData later fetches the templates from it
    // by id.
    AssetManager::Instance()->Register(templates);

    auto& root = parent.Add<Engine::UI::Widget>("GenericPopup");
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = root.GetNode().AddComponent<PopupWindow>();
    auto& frame = Kit::AddPopupFrame(root, {900, 640});
    auto& message = Kit::AddLocalizedLabel(frame, "Text", {0.5f, 1}, {0, -60}, {780, 340}, 46);
    window.label = &message;
    auto& row = frame.Add<Engine::UI::Widget>("Buttons");
    Kit::Place(row, {0.5f, 0}, {0, 60}, {800, 130});
    auto& layout = row.SetLayout<Engine::UI::HorizontalLayout>();
    layout.spacing = 40;
    layout.childAlignment = {0.5f, 0.5f};
    window.buttonParent = &row;
    Engine::Ref<PopupWindow> handle = &window;
    window.closeButton = &Kit::AddCloseButton(frame,
                                              [handle]
                                              {
                                                  if (PopupWindow* popup = handle.Get())
                                                  {
                                                      popup->ActionClose();
                                                  }
                                              });
    return window;
}

void PopupWindow::SetData(std::shared_ptr<IData> data)
{
    // Null data, or a record of another type, leaves currentData null: the popup then has an empty
    // text, no buttons and a hidden close button.
    currentData = std::dynamic_pointer_cast<PopupData>(data);
    // Null for a plain PopupData, which therefore has neither a periodic check nor a close action.
    auto* record = dynamic_cast<Data*>(currentData.get());
    if (auto* message = label.Get())
    {
        // A text id takes precedence over the literal text.
        if (currentData != nullptr && !currentData->textId.empty())
        {
            message->Refresh(currentData->textId);
        }
        else
        {
            message->RefreshExplicit(currentData != nullptr ? currentData->text : std::string());
        }
    }
    if (auto* row = buttonParent.Get())
    {
        // Runs from the last child to the first, for three children 2, 1, 0, so a removal does not
        // shift those still to be visited. With no children the loop ends before the index is
        // used.
        for (size_t i = row->GetNode().ChildCount(); i-- > 0;)
        {
            row->GetNode().Child(i).Destroy();
        }
        if (currentData != nullptr)
        {
            for (const ButtonWrapper& wrapper : currentData->buttons)
            {
                auto blueprint = AssetManager::Instance()->GetBlueprint(GetButtonBlueprintId(wrapper.style));
                if (blueprint == nullptr)
                {
                    continue;
                }
                Engine::Node& made = blueprint->Spawn(row->GetNode());
                if (auto* button = made.GetComponent<PopupButton>())
                {
                    Engine::Ref<PopupWindow> self = this;
                    // The button keeps its own copy of the action, so it does not depend on the
                    // record staying in currentData.
                    std::function<void()> action = wrapper.action;
                    button->Init(wrapper.label,
                                 [self, action]
                                 {
                                     if (PopupWindow* popup = self.Get())
                                     {
                                         popup->ButtonPressed(action);
                                     }
                                 });
                }
            }
        }
    }
    // The previous record's loop must stop first, or it would go on beside the new one and check
    // the new record at the old interval.
    CancelCheck();
    if (record != nullptr && record->closeCheck)
    {
        checkSource.emplace();
        // Nobody awaits the task; it ends through its token, which CancelCheck triggers.
        RunCheck(record->closeCheck->interval, checkSource->Token()).Forget();
    }
    if (auto* button = closeButton.Get())
    {
        button->SetActive(currentData != nullptr && currentData->closeButtonEnabled);
    }
}

void PopupWindow::OnOpen()
{
    Kit::PlayPopupSound(*this);
}

void PopupWindow::OnClose()
{
    // Stops the loop before the close action runs, since that action may show a new record whose
    // own check must not be cancelled afterwards.
    CancelCheck();
    auto* record = dynamic_cast<Data*>(currentData.get());
    if (record != nullptr && record->closeAction)
    {
        // The record may be replaced by what the action opens.
        std::function<void()> action = record->closeAction;
        action();
    }
}

void PopupWindow::ButtonPressed(const std::function<void()>& action)
{
    WindowManager* windows = WindowManager::Instance();
    if (windows == nullptr || windows->IsBusy())
    {
        return;
    }
    // Closing comes before the action: if the action opens another generic popup, a later CloseTop
    // would hit that one instead.
    windows->CloseTop(WindowType::GenericPopup);
    if (action)
    {
        action();
    }
}

void PopupWindow::CloseIfRequired()
{
    auto* record = dynamic_cast<Data*>(currentData.get());
    // An empty getter counts as "stay open"; calling an empty std::function would throw.
    if (record == nullptr || !record->closeCheck || !record->closeCheck->shouldCloseGetter ||
        !record->closeCheck->shouldCloseGetter())
    {
        return;
    }
    // Ends the loop before asking for the close, so it does not ask again at the next interval.
    CancelCheck();
    if (WindowManager* windows = WindowManager::Instance())
    {
        windows->CloseTop(WindowType::GenericPopup);
    }
}

void PopupWindow::CancelCheck()
{
    // Does nothing when no check is running, so SetData, OnClose and CloseIfRequired can call it
    // in any order.
    if (checkSource)
    {
        checkSource->Cancel();
        checkSource.reset();
    }
}

// Waits first and checks afterwards: with an interval of 1 the getter is first asked after one
// second. The token is a parameter by value, so it stays usable after CancelCheck has dropped the
// source.
Engine::Task<> PopupWindow::RunCheck(float interval, Engine::CancellationToken token)
{
    Engine::Ref<PopupWindow> self = this;
    while (!token.IsCancellationRequested())
    {
        try
        {
            co_await Engine::Delay(interval, token);
        }
        catch (const Engine::TaskCanceled&)
        {
            // Cancellation during the wait is the normal way to end, so the exception goes no
            // further.
            co_return;
        }
        PopupWindow* popup = self.Get();
        // The popup may have gone or been given a new record during the wait, so both are tested
        // before it is touched.
        if (popup == nullptr || token.IsCancellationRequested())
        {
            co_return;
        }
        popup->CloseIfRequired();
    }
}

} // namespace Presentation::Screens
