#pragma once

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/ContentChests.h"
#include "game/content/tables/ItemStack.h"
#include "game/presentation/core/ItemDisplay.h"
#include "game/presentation/core/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Presentation::Shop
{

// The chest reward popup (ChestReward): a closed chest shakes until the player taps it, then the
// opened chest shows the rewards, already granted by whoever opened the chest, and for chests that
// allow it offers to grant them once more for watching a rewarded ad.
class ChestRewardWindow : public Window
{
public:
    using ChestData = Content::ContentChests::ChestData;
    using ItemStack = Content::Common::ItemStack;

    // The open record: the chest, its granted rewards, and what to run when the popup closes.
    class Data : public Window::IData
    {
    public:
        std::string chestIconId;
        std::string chestId;
        std::function<void()> onClose;
        std::vector<ItemStack> rewards;
    };

    // Seconds before the first shake, length of a shake, and the range of the pause between starts.
    static constexpr float shakeFirstDelay = 0.7f;
    static constexpr float shakeDuration = 0.7f;
    static constexpr float shakeIntervalMin = 1.0f;
    static constexpr float shakeIntervalMax = 1.6f;
    // Seconds after a double request before the button may be pressed again.
    static constexpr float doubleRetryDelay = 2.0f;

    // The window's settings.
    static WindowSettings Settings();
    // Builds the popup under the windows' root and returns it.
    static ChestRewardWindow& Build(Engine::UI::Widget& parent);
    // "chest_{kind}_{tier}" with "_open" for the opened chest; kind is "normal" or the colour in lower case.
    static std::string ChestSprite(const ChestData& chest, bool open);

    ChestRewardWindow() : Window(Settings()) {}

    // The chest's picture (closed, then opened).
    Engine::Ref<Engine::UI::Image> chest;
    // "Tap to open" while closed, "Tap to continue" once opened.
    Engine::Ref<Engine::Node> closedHint;
    Engine::Ref<Engine::Node> openedHint;
    // The rewards' panel, its rows of slots, and the slots in order.
    Engine::Ref<Engine::Node> rewardGroup;
    std::vector<Engine::Ref<Engine::Node>> rewardRows;
    std::vector<Engine::Ref<Generic::RewardItemDisplay>> rewardDisplays;
    // The sparks of the opening.
    Engine::Ref<Engine::Anim::ParticleEffect> particle;
    // The double offer with its button, and the mark shown once doubled.
    Engine::Ref<Engine::Node> doubleAvailableGroup;
    Engine::Ref<Engine::UI::Button> doubleButton;
    Engine::Ref<Engine::Node> doubleUsedGroup;
    // Items a double never grants again.
    std::vector<std::string> doubleItemBlacklist;

    // The chest's content record (null for an unknown chest).
    const ChestData* chestData = nullptr;
    // Whether the chest has been opened, and the opened chest's sprite.
    bool chestOpened = false;
    std::string chestOpenSprite;
    // Run when the popup closes.
    std::function<void()> onClose;
    // The rewards, heroes first, then weapons, then the rest.
    std::vector<ItemStack> rewards;
    // Whether the rewards were granted a second time.
    bool rewardsDoubled = false;

    // Takes the chest, sorts the rewards and resets the popup to its closed state.
    void SetData(std::shared_ptr<IData> data) override;
    // Shows the closed chest and the reward slots, and starts the shakes.
    void OnOpen() override;
    // Cancels a pending re-enabling of the double button, stops the sparks and runs `onClose`.
    void OnClose() override;
    // The back key: opens the chest, or closes the popup once it is open.
    void BackCustomBehaviour() override;
    // A tap on the background: the same as the back key.
    void BackgroundCustomBehaviour() override;
    // The double button: asks for a rewarded ad that grants the rewards once more.
    void ActionDouble();
    // Grants the rewards once more (the ad's reward).
    void DoubleRewards();
    // Opens the chest unless the window manager is busy.
    void OpenChest();

    // Whether the shake routine runs, and whether a chest shake is moving it now.
    bool IsShaking() const { return shakeRunning; }
    bool IsShakeMoving() const { return shakeTween != nullptr && shakeTween->IsActive(); }
    // Seconds left before the double button is enabled again (0 when none is pending).
    float DoubleRetryRemaining() const { return doubleRetryIn; }

protected:
    void Update() override;

private:
    void PrepareView();
    void StopShake();
    void StopParticle();

    Engine::Anim::Tweens tweens;
    Engine::Anim::TweenHandle shakeTween;
    Engine::Anim::TweenHandle openTween;
    Engine::UI::Vec2 chestRest{0, 0};
    // Between OnOpen and OnClose: a record handed over then is drawn at once.
    bool shown = false;
    bool shakeRunning = false;
    float shakeClock = 0;
    float nextShakeAt = 0;
    float doubleRetryIn = 0;
};

} // namespace Presentation::Shop
