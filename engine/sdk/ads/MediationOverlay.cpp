#include "engine/sdk/ads/MediationOverlay.h"

#include "engine/core/MainThread.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <memory>

namespace Engine::Sdk
{

namespace
{
using Outcome = MediationStandIn::ShowOutcome;

void AddButton(UI::Widget& parent, const std::string& name, float y, std::function<void()> action)
{
    auto& button = parent.Add<UI::Button>(name);
    button.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    button.sizeDelta = {600, 130};
    button.anchoredPosition = {0, y};
    auto& back = button.Add<UI::Image>("Background");
    back.Stretch();
    back.color = Render::Color::Rgb(0x3A6EA5);
    button.targetGraphic = &back;
    auto& caption = button.Add<UI::Label>("Label");
    caption.Stretch();
    caption.fontSize = 48;
    caption.horizontal = UI::Label::HAlign::Center;
    caption.SetText(name);
    button.onClick.Add(std::move(action));
}

// Builds the overlay; `done` runs once with the pressed button's outcome.
void Open(const std::string& placement, bool rewarded, std::function<void(Outcome)> done)
{
    UI::UiSystem* ui = UI::UiSystem::Current();
    if (ui == nullptr)
    {
        // The caller still gets its answer when there is no UI; returning silently would leave the
        // show without an outcome.
        done(Outcome::FailedToShow);
        return;
    }
    // The overlay sits in the persistent scene, so unloading the game's scenes does not remove it
    // before a button is pressed.
    auto& root = UI::UiSystem::CreateRoot(ui->GetRuntime().PersistentScene(), "MediationAd");
    root.MakeCanvas(999999, true);
    auto& shade = root.Add<UI::Image>("Shade");
    shade.Stretch();
    shade.color = Render::Color::Black();
    shade.raycastTarget = true;
    auto& title = root.Add<UI::Label>("Title");
    title.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    title.sizeDelta = {900, 200};
    title.anchoredPosition = {0, 400};
    title.fontSize = 56;
    title.horizontal = UI::Label::HAlign::Center;
    title.SetText("Ad: " + placement);
    // A weak handle, because the overlay may be destroyed by other code before a press is handled.
    Ref<UI::Widget> self = &root;
    // Each button's action copies the lambda below, so the callback is shared through a pointer;
    // otherwise emptying one copy would leave the others armed.
    auto finish = std::make_shared<std::function<void(Outcome)>>(std::move(done));
    auto choose = [self, finish](Outcome outcome)
    {
        if (!*finish)
        {
            return;
        }
        // The shared callback is emptied before anything else runs, so a further press, even one
        // caused by the calls below, returns early above.
        auto once = std::exchange(*finish, nullptr);
        if (UI::Widget* live = self.Get())
        {
            live->Destroy();
        }
        once(outcome);
    };
    // With a reward the buttons stand at 100, -70 and -240; without one, Close moves up to 100 and
    // Fail to -70.
    float y = 100;
    if (rewarded)
    {
        AddButton(root, "Reward", y, [choose] { choose(Outcome::Rewarded); });
        y -= 170;
    }
    AddButton(root, "Close", y, [choose] { choose(Outcome::ClosedWithoutReward); });
    AddButton(root, "Fail", y - 170, [choose] { choose(Outcome::FailedToShow); });
}
} // namespace

MediationStandIn::Chooser MediationOverlay::Chooser()
{
    // The request is captured by value because the posted work may run after the chooser has
    // returned.
    return [](const std::string& placement, bool rewarded, std::function<void(Outcome)> done)
    { MainThread::Post([placement, rewarded, done = std::move(done)] { Open(placement, rewarded, done); }); };
}

void MediationOverlay::Install()
{
    // The cast gives null when the current service is of another type, which is then left as it
    // is.
    if (auto* standIn = dynamic_cast<MediationStandIn*>(&MediationSdk::Current()))
    {
        standIn->SetChooser(Chooser());
    }
}

} // namespace Engine::Sdk
