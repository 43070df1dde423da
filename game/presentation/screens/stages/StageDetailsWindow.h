#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/BlockColor.h"
#include "game/content/tables/ContentStages.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/ItemDisplay.h"
#include "game/presentation/core/PooledList.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowMaker.h"
#include "game/presentation/screens/stages/EnemyColorDisplay.h"
#include "game/presentation/screens/stages/EnemyDisplay.h"
#include "game/presentation/screens/stages/StageObjectiveEntry.h"
#include "game/presentation/screens/weapons/StageWeaponIcon.h"

#include <array>
#include <optional>
#include <vector>

namespace State
{
class Stage;
}

namespace Presentation::Screens
{

// The stage popup (StageDetails): a stage before it is fought, with the loadout, rewards,
// objectives, enemies and their colours; it edits the loadout or starts the battle.
class StageDetailsWindow : public Window
{
public:
    // The open record: the chapter (0-based) and the stage.
    class Data : public Window::IData
    {
    public:
        int chapter = 0;
        const State::Stage* stage = nullptr;
    };

    // The side reward as shown: the stack after the daily limit and the amount's colour (none for
    // the label's own).
    struct SideRewardView
    {
        Content::Common::ItemStack stack;
        std::optional<Engine::Render::Color> color;
        bool limited = false;
        int claimed = -1;
        int limit = -1;
    };

    // The window's settings.
    static WindowSettings Settings();
    // Builds the popup under the windows' root and returns it.
    // `maker` gives a subclass's class and root name (a tutorial variant).
    static StageDetailsWindow& Build(Engine::UI::Widget& parent,
                                     const WindowMaker<StageDetailsWindow>& maker = {});
    // Whether a weapon colour's multiplier is positive against any of the colours (false without any).
    static bool IsWeaponEffective(const std::vector<Content::BlockColor>* enemyColors,
                                  Content::BlockColor weaponColor);
    // The side reward shown for a reward and its item's daily status.
    static SideRewardView SideReward(const Content::Common::ItemStack& reward, bool limited, int claimed,
                                     int limit);

    StageDetailsWindow() : Window(Settings()) {}

    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> chapterNumber;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> chapterName;
    Engine::Ref<QOV::Localization::RichTextFontLabel> stageNumber;
    Engine::Ref<Engine::UI::Image> heroIcon;
    std::array<Engine::Ref<StageWeaponIcon>, 4> weaponIcons;
    Engine::Ref<Engine::UI::Button> button;
    // The line that says why a locked stage cannot be fought; shown only for one.
    Engine::Ref<Engine::Node> lockedLabel;
    // The side-objective block.
    Engine::Ref<Engine::Node> extenderSide;
    Engine::Ref<Generic::RewardItemDisplay> mainReward;
    Engine::Ref<Generic::RewardItemDisplay> sideReward;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> sideLabel;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> sideRewardLimit;
    std::vector<Engine::Ref<EnemyColorDisplay>> enemyColors;
    PooledList<StageObjectiveEntry, Content::ContentStages::ParsedObjective> objectives;
    PooledList<EnemyDisplay, std::string> enemies;
    int chapter = 0;
    const State::Stage* stage = nullptr;

    void SetData(std::shared_ptr<IData> data) override;
    void Refresh() override;
    void OnOpen() override;
    void OnClose() override;
    // Opens the loadout editor for this stage.
    virtual void ActionLoadout();
    // Starts the battle.
    virtual void ActionFight();
    // Opens the enemy popup on a kind, leafing through the stage's kinds.
    void ActionEnemyPressed(const std::string& id);

private:
    // Adds the widgets of a window built by Build under its root.
    static void AddWidgets(Engine::UI::Widget& root, StageDetailsWindow& window);
    void RefreshSide();
    void Unsubscribe();

    bool listsReady = false;
    bool subscribed = false;
    Engine::SubscriptionId stagesSubscription = 0;
    Engine::SubscriptionId loadoutSubscription = 0;
};

} // namespace Presentation::Screens
