/*
 * Asks the player how a store purchase should end and passes the answer back through a callback.
 * Chooser returns a function that posts the question to the main thread, where Show builds the
 * canvas, the shade, the frame and the buttons and then returns without waiting. The answer comes
 * later, from a button's press handler, which removes the dialog and calls `done`. The handlers
 * share one flag, so `done` runs once per dialog.
 */
#include "game/bootstrap/StorePurchaseDialog.h"

#include "engine/core/MainThread.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/PlatformLog.h"
#include "game/presentation/screens/popups/ScreenKit.h"

#include <memory>
#include <string>
#include <utility>

namespace Bootstrap
{

namespace Kit = Presentation::Screens::Kit;
using Choice = Engine::Sdk::StoreStandIn::Choice;

// The posted lambda holds its own copy of the product and of `done`, because the call that passed
// them in may have returned before the main thread gets to it.
Engine::Sdk::StoreStandIn::Chooser StorePurchaseDialog::Chooser()
{
    // The stand-in asks on its own thread; the dialog is built on the main thread.
    return [](const Engine::Sdk::StoreSdk::Product& product, std::function<void(Choice)> done)
    { Engine::MainThread::Post([product, done = std::move(done)] { Show(product, done); }); };
}

void StorePurchaseDialog::Show(const Engine::Sdk::StoreSdk::Product& product,
                               std::function<void(Choice)> done)
{
    auto* ui = Engine::UI::UiSystem::Current();
    // Without a UI the answer is given at once, inside this call, so that the purchase does not
    // wait for a dialog that cannot appear.
    if (ui == nullptr)
    {
        Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Warning,
                                          "[StorePurchaseDialog] No screen to ask on; the purchase of \"" +
                                              product.id + "\" is cancelled.");
        done(Choice::Cancel);
        return;
    }
    auto& root = Engine::UI::UiSystem::CreateRoot(ui->GetRuntime().PersistentScene(), "StoreDialog");
    // Above every window and bar.
    root.MakeCanvas(1000, true);
    // The whole screen takes the taps, so that nothing behind the dialog can be pressed.
    auto& shade = root.Add<Engine::UI::Image>("Shade");
    shade.Stretch();
    shade.color = Engine::Render::Color::Black().WithAlpha(0.7f);
    shade.raycastTarget = true;
    auto& frame = Kit::AddPopupFrame(root, {900, 1100});

    // Metadata may be absent, so it is tested before the price is read.
    const std::string price =
        product.metadata ? product.metadata->localizedPriceString : std::string("no price in the store");
    auto& title = Kit::AddLabel(frame, "Title", {0.5f, 1}, {0, -60}, {800, 260}, 48);
    title.bold = true;
    Kit::FontLabelOf(title).SetLabelText("Store purchase\n" + product.storeSpecificId + "\n" + price);

    // Each button answers once and removes the dialog.
    auto answered = std::make_shared<bool>(false);
    // The handlers outlive this call, so they keep a reference that can be asked whether the root
    // still exists, not a plain pointer.
    Engine::Ref<Engine::UI::Widget> self = &root;
    // Each button holds a copy of this lambda. The copies share the flag through the shared_ptr; a
    // plain captured bool would be separate in each and let two buttons both answer.
    auto answer = [answered, self, done](Choice choice)
    {
        if (*answered)
        {
            return;
        }
        *answered = true;
        // The root may already be gone by another way; the answer is still delivered then.
        if (Engine::UI::Widget* live = self.Get())
        {
            live->Destroy();
        }
        done(choice);
    };
    const std::pair<const char*, Choice> buttons[] = {{"Buy", Choice::Buy},
                                                      {"Cancel", Choice::Cancel},
                                                      {"Decline", Choice::Decline},
                                                      {"Pending", Choice::LeavePending}};
    // Matched to `buttons` by index, so both arrays must keep the same order and length. The names
    // in `buttons` become widget names, which the automation driver taps by; these are only the
    // visible texts.
    const char* captions[] = {"Buy", "Cancel", "Decline payment", "Leave pending"};
    float y = -360;
    for (size_t i = 0; i < std::size(buttons); ++i)
    {
        const Choice choice = buttons[i].second;
        auto& button =
            Kit::AddButton(frame, buttons[i].first, i == 0 ? "ui_button_green" : "ui_button_yellow",
                           {0.5f, 1}, {0, y}, {640, 140}, [answer, choice] { answer(choice); });
        auto& caption = Kit::AddLabel(button, "Label", {0.5f, 0.5f}, {0, 0}, {600, 120}, 44, Kit::ink);
        caption.bold = true;
        Kit::FontLabelOf(caption).SetLabelText(captions[i]);
        // Buttons are 140 high and 170 apart, which leaves a gap of 30: y runs -360, -530, -700,
        // -870.
        y -= 170;
    }
}

} // namespace Bootstrap
