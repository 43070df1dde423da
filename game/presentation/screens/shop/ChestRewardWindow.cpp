/*
 * Shows a chest that the player taps open to see rewards that are already granted, with an offer
 * to double them for an advertisement. SetData takes the record, sorts the rewards and resets the
 * state; OnOpen has PrepareView draw the closed chest and starts the shaking. The first tap or
 * back press opens the chest and a later one closes the popup. Update drives the tweens, the
 * shakes and the return of the double button. Index i in rewards belongs to index i in
 * rewardDisplays throughout, and the currency bar holds the rewards back until the chest opens or
 * the popup closes.
 */
#include "game/presentation/screens/shop/ChestRewardWindow.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "game/content/tables/CurrencyType.h"
#include "game/foundation/Debug.h"
#include "game/foundation/EnumInfo.h"
#include "game/foundation/StringExtensions.h"
#include "game/presentation/core/CurrencyBar.h"
#include "game/presentation/core/ItemGrader.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/RewardedAds.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/monetization/ChestManager.h"

#include <algorithm>
#include <cctype>

namespace Presentation::Shop
{

namespace
{

namespace Kit = Presentation::Screens::Kit;
using Engine::UI::Vec2;

// Two rows of three make six slots. Rewards beyond the sixth get no slot, though DoubleRewards
// still handles them.
constexpr int slotsPerRow = 3;
constexpr int rowCount = 2;
// The rewards' panel hangs from `rewardsTop`; its rows start `rowTop` below its top, `rowStep` apart.
constexpr float rewardsTop = 90;
constexpr float rowTop = 40;
constexpr float rowStep = 230;

void PlaySound(const char* id)
{
    if (auto* sound = SoundManager::Instance())
    {
        sound->PlayOneShot(id);
    }
}

void SetNodeActive(const Engine::Ref<Engine::Node>& node, bool state)
{
    if (Engine::Node* target = node.Get())
    {
        target->SetActive(state);
    }
}

// A reward slot: the item's background and icon, its amount below, and the doubled mark.
Generic::RewardItemDisplay& AddSlot(Engine::UI::Widget& row, const std::string& name)
{
    auto& root = row.Add<Engine::UI::Widget>(name);
    // Only the size is set; the position comes from the horizontal layout of the row.
    root.sizeDelta = {200, 200};
    auto& display = root.GetNode().AddComponent<Generic::RewardItemDisplay>();
    // Background and icon start without a sprite, since the slot is reused: PrepareView hands it a
    // reward each time the popup is drawn.
    auto& bg = Kit::AddImage(root, "Background", "", {0.5f, 1}, {0, 0}, {140, 140});
    auto& icon = Kit::AddImage(bg, "Icon", "", {0.5f, 0.5f}, {0, 0}, {112, 112});
    auto& amount = Kit::AddLabel(root, "Amount", {0.5f, 0}, {0, 0}, {200, 60}, 42);
    amount.bold = true;
    auto& doubled = Kit::AddImage(bg, "Doubled", "ui_frame_dark", {1, 1}, {22, 18}, {84, 56}, true);
    Kit::AddLabel(doubled, "Mark", {0.5f, 0.5f}, {0, 2}, {84, 56}, 36, Kit::gold).SetText("<b>x2</b>");
    for (Engine::UI::Widget* part : std::initializer_list<Engine::UI::Widget*>{&bg, &icon, &amount, &doubled})
    {
        // Taps go through to the dim behind the popup, which opens and closes it.
        part->raycastTarget = false;
    }
    display.icon = &icon;
    display.bg = &bg;
    // The display gets the amount label in two forms: the component that writes its text and the
    // label widget itself.
    display.amountLabel = &Kit::FontLabelOf(amount);
    display.amountText = &amount;
    display.doubledGroup = &doubled.GetNode();
    return display;
}

} // namespace

WindowSettings ChestRewardWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::ChestReward;
    settings.windowLayer = WindowLayer::Top;
    // The two Custom values send the back press and the tap beside the popup to the overrides
    // below, which open the chest before they close anything.
    settings.backBehaviour = WindowBackBehaviour::Custom;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Custom;
    return settings;
}

ChestRewardWindow& ChestRewardWindow::Build(Engine::UI::Widget& parent)
{
    auto& root = parent.Add<Engine::UI::Widget>("ChestReward");
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = root.GetNode().AddComponent<ChestRewardWindow>();
    // DoubleRewards skips the ids in this list, so Orbs keep their single amount.
    window.doubleItemBlacklist = {Content::CurrencyTypeExtensions::ToItemId(Content::CurrencyType::Orbs)};
    Engine::Ref<ChestRewardWindow> self = &window;

    auto& particle = root.Add<Engine::Anim::ParticleEffect>("Particle");
    Kit::Place(particle, {0.5f, 0.5f}, {0, 380}, {420, 420});
    particle.burst = 48;
    particle.rate = 14;
    particle.duration = 0;
    particle.lifetime = 1.1f;
    particle.speedMin = 220;
    particle.speedMax = 560;
    particle.gravity = {0, -420};
    particle.sizeStart = 46;
    particle.sizeEnd = 10;
    particle.colorStart = Kit::gold;
    particle.colorEnd = Kit::cream.WithAlpha(0);
    particle.raycastTarget = false;
    // The effect is only set up here; OpenChest plays it, and StopParticle ends it on closing or
    // when new data arrives.
    window.particle = &particle;

    auto& chest = Kit::AddImage(root, "Chest", "", {0.5f, 0.5f}, {0, 380}, {480, 480});
    chest.raycastTarget = false;
    window.chest = &chest;
    // Shaking moves the chest, so its resting place is kept for PrepareView to restore.
    window.chestRest = chest.anchoredPosition;

    auto& hint = Kit::AddLocalizedLabel(root, "Hint", {0.5f, 0.5f}, {0, 40}, {760, 80}, 48);
    hint.Refresh("chest_tap_to_open");
    window.closedHint = &hint.GetNode();

    auto& rewards =
        Kit::AddImage(root, "Rewards", "ui_frame_popup", {0.5f, 0.5f}, {0, rewardsTop}, {760, 0}, true);
    // With the pivot at the top the panel's upper edge stays 90 units above the middle and the
    // panel grows downwards. Its height is 0 until PrepareView works it out from the number of
    // rewards.
    rewards.pivot = {0.5f, 1};
    rewards.raycastTarget = false;
    window.rewardGroup = &rewards.GetNode();
    for (int r = 0; r < rowCount; ++r)
    {
        auto& row = rewards.Add<Engine::UI::Widget>("Row" + std::to_string(r));
        // Row 0 starts 40 units below the panel's top and row 1 starts 270 below it. A row is 210
        // high, which leaves 20 units between them.
        Kit::Place(row, {0.5f, 1}, {0, -rowTop - rowStep * static_cast<float>(r)}, {700, 210});
        window.rewardRows.push_back(&row.GetNode());
        auto& layout = row.SetLayout<Engine::UI::HorizontalLayout>();
        // Three slots of 200 and two gaps of 30 take 660 of the row's 700 units.
        layout.spacing = 30;
        layout.childAlignment = {0.5f, 0.5f};
        for (int s = 0; s < slotsPerRow; ++s)
        {
            // The slots are stored row by row in one flat list, so slot 4 is the second one in row
            // 1. PrepareView relies on this order when it works out how many rows to show.
            window.rewardDisplays.push_back(&AddSlot(row, "Slot" + std::to_string(r * slotsPerRow + s)));
        }
    }
    auto& onward = Kit::AddLocalizedLabel(root, "Continue", {0.5f, 0.5f}, {0, -670}, {760, 70}, 40);
    onward.Refresh("chest_tap_to_continue");
    window.openedHint = &onward.GetNode();

    auto& available = root.Add<Engine::UI::Widget>("DoubleAvailable");
    // This group and DoubleUsed take the same place; DoubleRewards swaps one for the other.
    Kit::Place(available, {0.5f, 0.5f}, {0, -540}, {640, 140});
    window.doubleAvailableGroup = &available.GetNode();
    auto& button = Kit::AddButton(available, "Double", "ui_button_green", {0.5f, 0.5f}, {0, 0}, {600, 140},
                                  [self]
                                  {
                                      if (auto* popup = self.Get())
                                      {
                                          popup->ActionDouble();
                                      }
                                  });
    // AddCaption sets the text without arguments; the second Refresh fills in the markup for the
    // ad icon as the text's argument.
    Kit::AddCaption(button, "chest_double", 46).Refresh("chest_double", {"<sprite name=ad>"});
    window.doubleButton = &button;

    auto& used = root.Add<Engine::UI::Widget>("DoubleUsed");
    Kit::Place(used, {0.5f, 0.5f}, {0, -540}, {640, 140});
    auto& usedLabel = Kit::AddLocalizedLabel(used, "Label", {0.5f, 0.5f}, {0, 0}, {640, 90}, 48, Kit::gold);
    usedLabel.Refresh("chest_doubled");
    window.doubleUsedGroup = &used.GetNode();
    return window;
}

std::string ChestRewardWindow::ChestSprite(const ChestData& chest, bool open)
{
    // A normal chest of tier 2 gives "chest_normal_2", and "chest_normal_2_open" when open. For
    // other types the colour's name in lower case takes the place of "normal", so a colour named
    // Blue at tier 3 gives "chest_blue_3".
    std::string kind = "normal";
    if (chest.type != Content::ContentChests::ChestType::Normal)
    {
        kind = std::string(Utility::EnumName(chest.color));
        std::transform(kind.begin(), kind.end(), kind.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    return "chest_" + kind + "_" + std::to_string(chest.tier) + (open ? "_open" : "");
}

void ChestRewardWindow::SetData(std::shared_ptr<IData> data)
{
    // Null data or a record of another type leaves record null. The popup then works as one with
    // no chest, no rewards and no close action.
    auto record = std::dynamic_pointer_cast<Data>(data);
    const State::ChestManager* chests = State::ChestManager::Instance();
    const std::string chestId = record != nullptr ? record->chestId : std::string();
    chestData = chests != nullptr ? chests->GetChestData(chestId) : nullptr;
    if (chestData == nullptr)
    {
        Utility::Logs::Debug::LogWarning("The chest popup was opened for an unknown chest \"" + chestId +
                                         "\"");
    }
    // The rewards are copied, so sorting them leaves the caller's record as it was.
    rewards = record != nullptr ? record->rewards : std::vector<ItemStack>{};
    const Generic::ItemGrader& grader = Generic::ItemGrader::Instance();
    // Higher sort orders come first, and the stable sort keeps equal ones in the order they were
    // granted. It has to run before PrepareView, which ties rewards to slots by index.
    std::stable_sort(rewards.begin(), rewards.end(),
                     [&grader](const ItemStack& a, const ItemStack& b)
                     { return grader.GetSortOrder(a.id) > grader.GetSortOrder(b.id); });
    onClose = record != nullptr ? record->onClose : nullptr;
    chestOpened = false;
    // The rewards are granted already; the currency bar counts them when the chest shows them.
    std::vector<std::pair<Content::CurrencyType, int64_t>> pending;
    for (const ItemStack& reward : rewards)
    {
        for (const auto type :
             {Content::CurrencyType::Soft, Content::CurrencyType::Hard, Content::CurrencyType::Orbs})
        {
            // Items that are not one of the three currencies match nothing here and are not held
            // back. Two stacks of the same currency give two entries.
            if (reward.id == Content::CurrencyTypeExtensions::ToItemId(type))
            {
                pending.emplace_back(type, reward.amount);
            }
        }
    }
    Generic::CurrencyBar::SetPending(std::move(pending));
    rewardsDoubled = false;
    SetNodeActive(doubleAvailableGroup, false);
    SetNodeActive(doubleUsedGroup, false);
    if (auto* button = doubleButton.Get())
    {
        button->SetInteractable(true);
    }
    StopParticle();
    Window::SetData(std::move(data));
    if (shown)
    {
        // Handed a new record while open (opened again without closing): it shows the new chest, closed.
        PrepareView();
        shakeRunning = true;
        shakeClock = 0;
        nextShakeAt = shakeFirstDelay;
    }
}

void ChestRewardWindow::PrepareView()
{
    if (openTween != nullptr)
    {
        // Finishing the opening animation leaves no step behind that could go on scaling the chest
        // once it is shown closed again.
        openTween->Kill(true);
        openTween.reset();
    }
    if (auto* image = chest.Get())
    {
        image->anchoredPosition = chestRest;
        image->scale = {1, 1};
        Kit::ShowSprite(image, chestData != nullptr ? ChestSprite(*chestData, false) : std::string());
    }
    // Worked out now and kept, so that OpenChest only has to show it.
    chestOpenSprite = chestData != nullptr ? ChestSprite(*chestData, true) : std::string();
    SetNodeActive(rewardGroup, false);
    SetNodeActive(closedHint, true);
    SetNodeActive(openedHint, false);
    // This local count hides the member flag of the same name for the rest of the method.
    const size_t shown = std::min(rewards.size(), rewardDisplays.size());
    for (size_t i = 0; i < rewardDisplays.size(); ++i)
    {
        Generic::RewardItemDisplay* display = rewardDisplays[i].Get();
        if (display == nullptr)
        {
            continue;
        }
        // Slots past the last reward are switched off, as they may still hold an item from an
        // earlier chest.
        display->GetNode().SetActive(i < shown);
        if (i < shown)
        {
            display->Set(rewards[i]);
            display->SetDoubled(false);
        }
    }
    // The panel holds as many rows as the shown rewards fill.
    const size_t rows = std::max<size_t>(1, (shown + slotsPerRow - 1) / slotsPerRow);
    for (size_t r = 0; r < rewardRows.size(); ++r)
    {
        SetNodeActive(rewardRows[r], r < rows);
    }
    if (Engine::Node* group = rewardGroup.Get())
    {
        if (auto* panel = group->GetComponent<Engine::UI::Widget>())
        {
            // The row count is rounded up: four rewards give (4 + 2) / 3 = 2 rows and a height of
            // 40 + 460 + 10 = 510. One to three rewards give 280, and so does an empty list,
            // because at least one row is kept.
            panel->sizeDelta.y = rowTop + rowStep * static_cast<float>(rows) + 10;
        }
    }
    SetNodeActive(doubleAvailableGroup, false);
    SetNodeActive(doubleUsedGroup, false);
}

void ChestRewardWindow::OnOpen()
{
    // From here until OnClose a call to SetData redraws the popup at once instead of leaving that
    // to the next opening.
    shown = true;
    PrepareView();
    shakeRunning = true;
    shakeClock = 0;
    nextShakeAt = shakeFirstDelay;
    Kit::PlayPopupSound(*this);
}

void ChestRewardWindow::OnClose()
{
    shown = false;
    // The popup can close with the chest still unopened, so the held-back amounts are released
    // here as well as in OpenChest.
    Generic::CurrencyBar::SetPending({});
    doubleRetryIn = 0;
    StopShake();
    StopParticle();
    if (onClose)
    {
        // The action is run from a copy because it may lead to a new SetData on this window, which
        // assigns onClose; a std::function must not be replaced while it is running.
        auto action = onClose;
        action();
    }
}

void ChestRewardWindow::BackCustomBehaviour()
{
    // The same input has two meanings: with the chest open it closes the popup, otherwise it tries
    // to open the chest.
    if (chestOpened)
    {
        ActionClose();
        PlaySound("menu_reward");
        return;
    }
    OpenChest();
    PlaySound("menu_chest");
}

void ChestRewardWindow::BackgroundCustomBehaviour()
{
    BackCustomBehaviour();
}

void ChestRewardWindow::OpenChest()
{
    // While the window manager is busy the chest stays closed and chestOpened stays false, so a
    // later tap tries again.
    if (const WindowManager* windows = WindowManager::Existing(); windows != nullptr && windows->IsBusy())
    {
        return;
    }
    chestOpened = true;
    // Ends a running shake first, so that the chest is at rest when the scaling starts.
    StopShake();
    if (auto* image = chest.Get())
    {
        auto sequence = std::make_shared<Engine::Anim::Sequence>();
        // Pairs of target scale and seconds: the chest swells to 1.2, drops to 1.03, rises to 1.06
        // and settles at 1, in 0.46 seconds altogether. The last factor must be 1, or the chest
        // would stay at another size.
        const std::pair<float, float> steps[] = {{1.2f, 0.13f}, {1.03f, 0.13f}, {1.06f, 0.1f}, {1.0f, 0.1f}};
        float from = 1.0f;
        for (const auto& [factor, seconds] : steps)
        {
            // Each step runs from where the last one ended.
            auto step = std::make_shared<Engine::Anim::Tween>(
                seconds,
                [image, from, to = factor](float k) {
                    image->scale = Engine::UI::Vec2::Lerp({from, from}, {to, to}, k);
                });
            step->SetEase(Engine::Anim::Ease::InOutCubic);
            sequence->Append(step);
            from = factor;
        }
        // The steps hold a plain pointer to the image, so the sequence is tied to the image's
        // life.
        sequence->SetTarget(image->Life());
        // Kept so that PrepareView can finish the sequence if a new chest comes in while it runs.
        openTween = tweens.Add(sequence);
        // The open picture is shown at the start of the animation, not at its end.
        Kit::ShowSprite(image, chestOpenSprite);
    }
    if (auto* effect = particle.Get())
    {
        effect->Play();
    }
    SetNodeActive(closedHint, false);
    SetNodeActive(openedHint, true);
    SetNodeActive(rewardGroup, true);
    // An empty list releases the amounts held back by SetData at the moment the rewards come into
    // view.
    Generic::CurrencyBar::SetPending({});
    SetNodeActive(doubleAvailableGroup,
                  chestData != nullptr && chestData->canDoubleWithAd && !rewardsDoubled);
}

void ChestRewardWindow::ActionDouble()
{
    if (rewardsDoubled)
    {
        return;
    }
    if (auto* button = doubleButton.Get())
    {
        // The button is locked to keep a second tap from asking for another ad. No callback for a
        // failed ad is passed below, so the timer set next is what gives the button back, through
        // Update.
        button->SetInteractable(false);
    }
    doubleRetryIn = doubleRetryDelay;
    Engine::Ref<ChestRewardWindow> self = this;
    Battle::RewardedAds::tryShow("double",
                                 [self]
                                 {
                                     if (auto* popup = self.Get())
                                     {
                                         popup->DoubleRewards();
                                     }
                                 });
}

void ChestRewardWindow::DoubleRewards()
{
    // The button can return before an ad has reported back, so two requests may both succeed. The
    // flag is raised before anything is granted, and the second call ends here.
    if (rewardsDoubled)
    {
        return;
    }
    rewardsDoubled = true;
    State::InventoryManager* inventory = State::InventoryManager::Instance();
    for (size_t i = 0; i < rewards.size(); ++i)
    {
        const ItemStack& reward = rewards[i];
        if (std::find(doubleItemBlacklist.begin(), doubleItemBlacklist.end(), reward.id) !=
            doubleItemBlacklist.end())
        {
            // Skipping moves on to the next index and removes nothing, so rewards and slots stay
            // matched.
            continue;
        }
        if (inventory != nullptr)
        {
            // The first share was granted before the popup opened, so only one more is added,
            // while the slot shows the total: for a reward of 50 the inventory gets another 50 and
            // the slot reads 100.
            inventory->AddAmount(reward);
        }
        // A reward without a slot is still granted; only its display is left out.
        if (i < rewardDisplays.size())
        {
            if (Generic::RewardItemDisplay* display = rewardDisplays[i].Get())
            {
                display->SetDoubled(true);
                display->Set(reward * 2);
            }
        }
    }
    SetNodeActive(doubleUsedGroup, true);
    SetNodeActive(doubleAvailableGroup, false);
}

void ChestRewardWindow::StopShake()
{
    // Clearing the flag keeps Update from starting another shake; a shake already running is ended
    // separately below.
    shakeRunning = false;
    if (shakeTween != nullptr)
    {
        // Completing puts the chest back at rest.
        shakeTween->Kill(true);
        shakeTween.reset();
    }
}

void ChestRewardWindow::StopParticle()
{
    if (auto* effect = particle.Get())
    {
        effect->Stop(true);
    }
}

void ChestRewardWindow::Update()
{
    const auto& clock = GetRuntime().Clock();
    const float dt = static_cast<float>(clock.DeltaTime());
    // The tweens advance before a new shake is started below, so that shake makes its first move
    // in the next frame. They get both scaled and unscaled time, while the timers in this method
    // count scaled time.
    tweens.Update(dt, static_cast<float>(clock.UnscaledDeltaTime()));
    if (shakeRunning)
    {
        shakeClock += dt;
        if (shakeClock >= nextShakeAt)
        {
            if (auto* image = chest.Get())
            {
                shakeTween = tweens.Shake(*image, shakeDuration, 8, 10);
            }
            const float draw = Engine::Random::Value();
            // The next shake is counted from the planned time and not from the clock, so a late
            // frame does not push the later ones back. A draw of 0.5 lands halfway between the
            // shortest and the longest interval.
            nextShakeAt += shakeIntervalMin + (shakeIntervalMax - shakeIntervalMin) * draw;
        }
    }
    // Zero means that no wait is running; ActionDouble starts one and OnClose cancels it.
    if (doubleRetryIn > 0)
    {
        doubleRetryIn -= dt;
        if (doubleRetryIn <= 0)
        {
            doubleRetryIn = 0;
            if (auto* button = doubleButton.Get())
            {
                button->SetInteractable(true);
            }
        }
    }
}

} // namespace Presentation::Shop
