/*
 * Builds the start-up screen and drives it by polling the start-up phase. BuildView makes the
 * widgets and returns handles to them, which SetView stores. Every frame Refresh turns the phase
 * into progress and a state, and ShowState copies both into the widgets. The screen is a root of
 * its own rather than a child of the display's node, so the display has to destroy it explicitly.
 */
#include "game/presentation/core/InitialDisplay.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/localization/LocalizationManager.h"
#include "game/state/core/InitManager.h"

namespace Presentation
{

namespace
{
// Above every window's canvas.
constexpr int displaySortingOrder = 30000;
const char* const emblemSprites[] = {"icon_cell_Red", "icon_cell_Blue", "icon_cell_Green", "icon_cell_Yellow",
                                     "icon_cell_Purple"};
} // namespace

InitialDisplay::View InitialDisplay::BuildView(Engine::Scene& scene)
{
    using Engine::Render::Color;
    using Engine::UI::Image;
    using Engine::UI::Label;

    View look;
    Engine::UI::Widget& screen = Engine::UI::UiSystem::CreateRoot(scene, "InitialDisplay");
    screen.MakeCanvas(displaySortingOrder);
    look.screen = &screen;

    auto& background = screen.Add<Image>("Background");
    background.Stretch();
    background.color = Color::Rgb(0x1b1430);

    auto& title = screen.Add<Label>("Title");
    title.SetAnchors({0, 0.5f}, {1, 0.5f});
    title.SetSize({0, 200});
    title.anchoredPosition = {0, 420};
    title.fontSize = 150;
    title.bold = true;
    title.horizontal = Label::HAlign::Center;
    title.color = Color::Rgb(0xf4e3b5);
    title.shadowOffset = {0, -8};
    title.shadowColor = Color::Rgb(0x0c0818, 0.75f);
    title.SetText("Runechain");

    auto& emblem = screen.Add<Engine::UI::Widget>("Emblem");
    emblem.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    emblem.SetSize({5 * 150.0f, 140});
    emblem.anchoredPosition = {0, 160};
    // Centres five runes 150 apart on the emblem: x runs -300, -150, 0, 150, 300.
    float x = -2 * 150.0f;
    for (const char* id : emblemSprites)
    {
        auto& rune = emblem.Add<Image>(id);
        rune.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rune.SetSize({124, 124});
        rune.anchoredPosition = {x, 0};
        rune.preserveAspect = true;
        rune.SetSprite(id);
        x += 150.0f;
    }

    auto& frame = screen.Add<Image>("Bar");
    frame.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frame.SetSize({780, 72});
    frame.anchoredPosition = {0, -260};
    frame.type = Image::Type::Sliced;
    frame.SetSprite("ui_bar_bg");
    auto& fill = frame.Add<Image>("Fill");
    fill.Stretch(8, 8, 8, 8);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.SetSprite(loadingFill);
    look.progressBar = &fill;

    auto& status = screen.Add<Label>("Status");
    status.SetAnchors({0, 0.5f}, {1, 0.5f});
    status.SetSize({0, 80});
    status.anchoredPosition = {0, -360};
    status.fontSize = 44;
    status.horizontal = Label::HAlign::Center;
    status.color = Color::Rgb(0xff7a6c);
    status.SetText(failedText);
    // Has to start hidden: ShowState looks up the translated text only when it finds the line
    // inactive.
    status.SetActive(false);
    look.status = &status;
    return look;
}

void InitialDisplay::SetView(View look)
{
    // Progress and state may have been computed before any look was there, so they are drawn now
    // instead of waiting for the next frame.
    view = std::move(look);
    ShowState();
}

void InitialDisplay::Awake()
{
    if (auto* sequencer = State::InitManager::Instance())
    {
        GetNode().SetParent(&sequencer->GetNode());
    }
    // May run before SetView; the empty handles are then skipped and only progress and state are
    // stored.
    Refresh();
}

void InitialDisplay::Update()
{
    Refresh();
}

void InitialDisplay::OnDestroy()
{
    if (auto* screen = view.screen.Get())
    {
        // Covers the display being destroyed by other means than completion, which would otherwise
        // leave the screen behind.
        screen->Destroy();
    }
}

void InitialDisplay::Refresh()
{
    State::InitPhase current = State::InitManager::Current();
    if (current == State::InitPhase::Completed)
    {
        GetNode().Destroy();
        if (auto* screen = view.screen.Get())
        {
            screen->Destroy();
        }
        // Leaves progress and state untouched, as nothing is left to draw.
        return;
    }
    // Both sides are cast to float because integer division would give 0 for every phase below 11;
    // phase 4 gives 4 / 11, about 0.36.
    progress = static_cast<float>(static_cast<int32_t>(current)) / static_cast<float>(steps);
    state = State::InitManager::Failed() ? DisplayState::Failed : DisplayState::Loading;
    ShowState();
}

void InitialDisplay::ShowState()
{
    bool failed = state == DisplayState::Failed;
    if (auto* bar = view.progressBar.Get())
    {
        bar->fillAmount = progress;
        bar->SetSprite(failed ? failedFill : loadingFill);
    }
    if (auto* status = view.status.Get())
    {
        // Limits the lookup to the change from hidden to shown, so later frames in the failed
        // state keep the text already set.
        if (failed && !status->ActiveSelf())
        {
            // In the player's language once the texts are loaded; the English line stands when start-up
            // failed before they were.
            using QOV::Localization::LocalizationManager;
            status->SetText(LocalizationManager::Has(failedTextId)
                                ? LocalizationManager::GetText(failedTextId)
                                : std::string(failedText));
        }
        // Comes after the text is set, since the check above relies on the line still being
        // inactive; it also hides the line again if the state returns to Loading.
        status->SetActive(failed);
    }
}

} // namespace Presentation
