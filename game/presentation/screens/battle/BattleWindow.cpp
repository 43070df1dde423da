/*
 * Runs the battle screen: it builds the widgets once, fills them from the arena on opening, and
 * replays the arena's action log before the player may act. Buttons call the arena, the arena's
 * log event starts the player, and the player drives the Play, Set and Refresh methods below until
 * ReplayFinished redraws the current state. The flag animationOngoing is the shared gate that
 * holds back input and full redraws during a replay. Build must come before SetData; OnOpen
 * subscribes to the arena and OnClose undoes that.
 */
#include "game/presentation/screens/battle/BattleWindow.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Builder.h"
#include "game/battle/ArenaManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/ScreenWindowAnimationController.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/BattleAbilityWindow.h"
#include "game/presentation/screens/battle/CellGrid.h"
#include "game/presentation/screens/battle/CellSlot.h"
#include "game/presentation/screens/battle/CharacterAnimator.h"
#include "game/presentation/screens/battle/EnemySlot.h"
#include "game/presentation/screens/battle/ObjectiveEntry.h"
#include "game/presentation/screens/battle/ValueBar.h"
#include "game/presentation/screens/battle/WeaponSlot.h"
#include "game/presentation/screens/popups/PopupWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/heroes/Hero.h"
#include "game/state/stages/Stage.h"
#include "game/state/stages/StageManager.h"
#include "game/state/weapons/Weapon.h"

#include <algorithm>
#include <optional>

namespace Presentation::Battle
{

using Engine::UI::Image;
using Engine::UI::Label;
using Engine::UI::Widget;

namespace
{

const Engine::Render::Color Cream = Engine::Render::Color::Rgb(0xFFF8E8);
const Engine::Render::Color Ink = Engine::Render::Color::Rgb(0x2A1F3D);

std::string Text(const std::string& id)
{
    return QOV::Localization::LocalizationManager::GetText(id);
}

Label& AddLabel(Widget& parent, const std::string& name, float size)
{
    auto& label = parent.Add<Label>(name);
    label.fontSize = size;
    label.bold = true;
    label.color = Cream;
    label.shadowColor = Ink.WithAlpha(0.9f);
    label.minFontScale = 0.6f;
    label.horizontal = Label::HAlign::Center;
    // Captions lie on top of buttons, so they must not catch the press meant for the button below.
    label.raycastTarget = false;
    return label;
}

Engine::UI::Button& AddButton(Widget& parent, const std::string& name, const std::string& sprite,
                              const std::string& text, float fontSize)
{
    auto& button = parent.Add<Engine::UI::Button>(name);
    auto& bg = button.Add<Image>("Background");
    bg.Stretch();
    bg.SetSprite(sprite);
    bg.type = Image::Type::Sliced;
    button.targetGraphic = &bg;
    // SetData finds the fight button's caption by the name "Label", so the name has to stay the
    // same in both places.
    auto& label = AddLabel(button, "Label", fontSize);
    label.Stretch(10, 12, 10, 4);
    label.SetText(text);
    return button;
}

} // namespace

WindowSettings BattleWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::Battle;
    settings.windowLayer = WindowLayer::Bottom;
    settings.isExclusive = true;
    settings.exclusivityFlag = WindowExclusivityFlag::Screen;
    // Custom hands the opening over to AnimationCustom below.
    settings.animationOpen = TransformAnimationType::Custom;
    // Leaving a full screen plays nothing: the screen that opens next slides in.
    settings.animationClose = TransformAnimationType::None;
    // Custom sends the back key to BackCustomBehaviour, which opens the settings instead of
    // closing the battle.
    settings.backBehaviour = WindowBackBehaviour::Custom;
    settings.useBackgroundBlend = false;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Ignore;
    // The battle fills the screen: the menus' currency bar and hub bar step aside.
    settings.hideableSignals = {HideableSignal::TopBar, HideableSignal::BottomBar};
    return settings;
}

BattleWindow::BattleWindow(WindowSettings settings) : Window(std::move(settings))
{
}

// An override, when set, stands in for the process-wide arena throughout this window. The result
// can be null, so entry points such as SetData and Refresh check it before going on.
State::ArenaManager* BattleWindow::ArenaOf() const
{
    return arenaOverride != nullptr ? arenaOverride : State::ArenaManager::Instance();
}

// Keeps plain pointers to the widgets it adds under the window's rectangle. Without a rectangle it
// leaves them unset, and SetData and Refresh then stop at their check of the grid.
void BattleWindow::Build()
{
    Widget* rect = Rect();
    if (rect == nullptr)
    {
        return;
    }
    // Everything of the screen lies in one group, shown while the window is open: the window's own
    // object is never hidden by the window manager.
    auto& content = rect->Add<Widget>("Content");
    content.Stretch();
    // Starts hidden; AnimationCustom and OnOpen show the group, and OnClose hides it.
    content.SetActive(false);
    arenaGroup = &content;
    Widget* root = &content;
    auto& backdrop = root->Add<Image>("Backdrop");
    backdrop.Stretch();
    backdrop.SetSprite("ui_white");
    backdrop.color = Engine::Render::Color::Rgb(0x2F2646);
    backdropImage = &backdrop;

    // The arena: the upper part of the screen.
    auto& arena = root->Add<Widget>("Arena");
    arena.SetAnchors({0, 1}, {1, 1});
    arena.pivot = {0.5f, 1};
    arena.sizeDelta = {0, 900};
    arenaArea = &arena;
    auto& floor = arena.Add<Image>("Floor");
    // The insets make room inside the 900-unit arena: 170 at the bottom clears the bars, which
    // reach up to 160, and 150 at the top clears the header, which is 140 high with a 10-unit
    // offset.
    floor.Stretch(20, 170, 20, 150);
    floor.SetSprite("ui_frame_dark");
    floor.type = Image::Type::Sliced;
    floor.raycastTarget = false;
    floorImage = &floor;
    // The chapter's place behind the fighters, over the floor's upper part.
    auto& scene = arena.Add<Image>("Scene");
    // An inset of 420 from the bottom and 150 from the top leaves a strip 330 units high, over the
    // upper part of the 580-unit floor.
    scene.Stretch(20, 420, 20, 150);
    // Stays hidden until RefreshPlace finds a chapter for the stage.
    scene.SetActive(false);
    scene.raycastTarget = false;
    sceneImage = &scene;

    auto& top = arena.Add<Widget>("Top");
    top.SetAnchors({0, 1}, {1, 1});
    top.pivot = {0.5f, 1};
    top.sizeDelta = {-40, 140};
    top.anchoredPosition = {0, -10};
    stageLabel = &AddLabel(top, "Stage", 40);
    stageLabel->SetAnchors({0, 0}, {0, 1});
    stageLabel->pivot = {0, 0.5f};
    stageLabel->sizeDelta = {220, 0};
    stageLabel->horizontal = Label::HAlign::Left;
    auto& objectiveRow = top.Add<Widget>("Objectives");
    objectiveRow.SetAnchors({0, 0}, {0, 1});
    objectiveRow.pivot = {0, 0.5f};
    objectiveRow.sizeDelta = {560, 0};
    objectiveRow.anchoredPosition = {230, 0};
    objectiveGroup = &objectiveRow;
    auto& leave = AddButton(top, "Leave", "ui_button_green", Text("battle_leave"), 36);
    leave.SetAnchors({0, 0.5f}, {0, 0.5f});
    leave.pivot = {0, 0.5f};
    leave.sizeDelta = {340, 110};
    // The button takes the same place as the objectives. RefreshObjectives shows one or the other,
    // depending on whether the main goal is won.
    leave.anchoredPosition = {230, 0};
    leave.onClick.Add([this] { ActionLeave(); });
    leave.SetActive(false);
    leaveButton = &leave;
    auto& timerBox = top.Add<Image>("SideTimer");
    timerBox.SetAnchors({1, 0.5f}, {1, 0.5f});
    timerBox.pivot = {1, 0.5f};
    timerBox.sizeDelta = {220, 100};
    timerBox.SetSprite("ui_frame_popup");
    timerBox.type = Image::Type::Sliced;
    auto& timerIcon = timerBox.Add<Image>("Icon");
    timerIcon.SetAnchors({0, 0.5f}, {0, 0.5f});
    timerIcon.pivot = {0, 0.5f};
    timerIcon.anchoredPosition = {14, 0};
    timerIcon.sizeDelta = {64, 64};
    timerIcon.SetSprite("time");
    sideTimer = &AddLabel(timerBox, "Label", 44);
    sideTimer->Stretch(80, 0, 10, 0);
    incomingLabel = &AddLabel(arena, "Incoming", 32);
    incomingLabel->SetAnchors({1, 1}, {1, 1});
    incomingLabel->pivot = {1, 1};
    incomingLabel->sizeDelta = {300, 50};
    incomingLabel->anchoredPosition = {-30, -160};
    incomingLabel->horizontal = Label::HAlign::Right;

    // The hero on the left, the enemy lanes on the right.
    characterParent = &arena.Add<Widget>("Hero");
    characterParent->SetAnchors({0, 0}, {0, 0});
    characterParent->pivot = {0.5f, 0};
    characterParent->sizeDelta = {240, 240};
    // With a centred pivot and a width of 240 the hero covers 50 to 290 from the left, short of
    // the enemy area, which starts at 320.
    characterParent->anchoredPosition = {170, 300};
    enemyArea = &arena.Add<Widget>("Enemies");
    enemyArea->Stretch(320, 190, 30, 170);

    // The hero's bars.
    auto& bars = arena.Add<Widget>("Bars");
    bars.SetAnchors({0, 0}, {1, 0});
    bars.pivot = {0.5f, 0};
    bars.sizeDelta = {-60, 150};
    bars.anchoredPosition = {0, 10};
    healthBar = &bars.Add<Arena::ValueBar>("Health");
    healthBar->SetAnchors({0, 1}, {1, 1});
    healthBar->pivot = {0.5f, 1};
    healthBar->sizeDelta = {0, 64};
    healthBar->Build("ui_bar_fill_red", "ui_bar_fill_orange", 36);
    staminaBar = &bars.Add<Arena::ValueBar>("Stamina");
    staminaBar->SetAnchors({0, 0}, {1, 0});
    staminaBar->pivot = {0.5f, 0};
    staminaBar->sizeDelta = {-200, 64};
    // The bar is 200 units narrower than its parent and moved 100 to the left, so its left edge
    // stays in place and the right end is free for the 190-unit regeneration label.
    staminaBar->anchoredPosition = {-100, 0};
    staminaBar->Build("ui_bar_fill_yellow", "ui_bar_fill_orange", 36);
    staminaRegen = &AddLabel(bars, "Regen", 34);
    staminaRegen->SetAnchors({1, 0}, {1, 0});
    staminaRegen->pivot = {1, 0};
    staminaRegen->sizeDelta = {190, 64};

    // The weapon row with the fight button.
    auto& weapons = root->Add<Widget>("Weapons");
    weapons.SetAnchors({0, 1}, {1, 1});
    weapons.pivot = {0.5f, 1};
    weapons.sizeDelta = {-40, 190};
    // Starts 10 units below the 900-unit arena and ends at 1100; the grid area begins at 1120.
    weapons.anchoredPosition = {0, -910};
    weaponGroup = &weapons;
    // Four slots match the index range that ActionUseWeapon accepts; the slot's index is also the
    // index into the arena's weapons.
    for (int i = 0; i < 4; ++i)
    {
        auto& slot = weapons.Add<Arena::WeaponSlot>("Weapon");
        // Proportional places, so that the row fits narrow and wide screens alike.
        const float left = static_cast<float>(i) * 0.175f;
        // Slot 0 spans 0 to 0.16 of the row and slot 3 spans 0.525 to 0.685, which ends before the
        // fight button at 0.71.
        slot.SetAnchors({left, 0}, {left + 0.16f, 1});
        slot.sizeDelta = {0, 0};
        slot.Build(i, [this](int index) { ActionUseWeapon(index); });
        weaponSlots.push_back(&slot);
    }
    auto& fight = AddButton(weapons, "Fight", "ui_button_red", Text("battle_fight"), 48);
    fight.SetAnchors({0.71f, 0}, {1, 1});
    fight.sizeDelta = {0, -30};
    fight.onClick.Add([this] { ActionPerformTurn(); });
    buttonFight = &fight;

    // The grid fills the rest, scaled to fit.
    auto& gridArea = root->Add<Widget>("GridArea");
    gridArea.Stretch(20, 20, 20, 1120);
    // Blocks drop in from rows above the grid; clipping keeps them from being drawn over the
    // weapon row.
    gridArea.clipsChildren = true;
    grid = &AddGrid(gridArea);
    grid->Build();
}

// Just adds the widget. Build then calls the grid's own Build, and the cells get their arena data
// later, in SetData.
CellGrid& BattleWindow::AddGrid(Widget& area)
{
    return area.Add<CellGrid>("Grid");
}

Engine::Task<> BattleWindow::AnimationCustom(float duration, float, float, Engine::CancellationToken token)
{
    // The shared slide of the main screens measures the screen's rectangle, so it is laid out first.
    GetNode().SetActive(true);
    // The content group is inactive after Build and after a close, so it is switched on before the
    // layout pass that the slide relies on.
    if (arenaGroup != nullptr)
    {
        arenaGroup->SetActive(true);
    }
    Screens::Kit::LayoutNow();
    return Generic::ScreenWindowAnimationController::OnWindowOpen(*this, duration, std::move(token));
}

// Asks the content group, because the window's own object stays active after a close.
bool BattleWindow::IsShown() const
{
    return arenaGroup != nullptr && arenaGroup->ActiveInHierarchy();
}

void BattleWindow::SetActive(bool state)
{
    // Shown on its first opening, never hidden: closing hides the content group instead.
    if (state)
    {
        GetNode().SetActive(true);
    }
}

// Ignores the open record and takes everything from the arena. It leaves the screen as it should
// look before the first replay: cells empty, fight button off, the gate closed and a replay
// pending.
void BattleWindow::SetData(std::shared_ptr<IData>)
{
    State::ArenaManager* arena = ArenaOf();
    if (arena == nullptr || grid == nullptr)
    {
        return;
    }
    // The buttons' captions in the language of the moment (it may have changed since the build).
    if (auto* label = dynamic_cast<Label*>(buttonFight->Find("Label")))
    {
        label->SetText(Text("battle_fight"));
    }
    State::GridManager& gridManager = arena->Grid();
    // The size is in unscaled cell units; Update shrinks the grid to fit its area.
    grid->sizeDelta = {static_cast<float>(gridManager.Cols()) * CellSlot::Size,
                       static_cast<float>(gridManager.Rows()) * CellSlot::Size};
    // The grid gets a function rather than a value, so it reads the gate as it stands at the
    // moment of asking.
    grid->Init(gridManager, [this] { return animationOngoing; });
    for (auto* slot : weaponSlots)
    {
        slot->Init(*arena);
    }
    // Objectives.
    for (auto* entry : objectives)
    {
        entry->Destroy();
    }
    // The entries have just been destroyed, so their pointers must leave the list before new ones
    // are added.
    objectives.clear();
    for (size_t i = 0; i < arena->objectives.size(); ++i)
    {
        auto& entry = objectiveGroup->Add<Arena::ObjectiveEntry>("Objective-" + std::to_string(i));
        entry.Build(110);
        entry.SetAnchors({0, 0.5f}, {0, 0.5f});
        entry.pivot = {0, 0.5f};
        // Entries stand 120 units apart, so the third one starts at 240.
        entry.anchoredPosition = {static_cast<float>(i) * 120, 0};
        entry.Init(arena->objectives[i]);
        objectives.push_back(&entry);
    }
    if (sideTimer->Parent() != nullptr)
    {
        // Hides the whole box around the timer, icon included, when the stage has no side timer.
        sideTimer->Parent()->SetActive(arena->stage != nullptr && arena->stage->TimerSide() > 0);
    }
    stageLabel->SetText(arena->stage != nullptr ? "#" + arena->stage->Id() : "");
    RefreshPlace();
    BuildEnemySlots();
    // The hero's figure.
    if (hero != nullptr)
    {
        hero->GetNode().Destroy();
        hero = nullptr;
    }
    if (arena->hero != nullptr)
    {
        hero = &Arena::CharacterAnimator::Spawn(*characterParent, "hero_" + arena->hero->Id(),
                                                "icon_hero_" + arena->hero->Id(), 240, false, false);
    }
    RefreshObjectives();
    if (arena->hero != nullptr)
    {
        // Both values are the current health, so the bar opens without a pending change. Refresh
        // later passes healthNext as the second value.
        SetHealth(arena->hero->healthCurrent, arena->hero->healthCurrent);
    }
    RefreshBars();
    for (auto* slot : weaponSlots)
    {
        slot->Refresh();
    }
    for (CellSlot* slot : grid->Slots())
    {
        // The cells start empty; the replay's moves and the redraw at its end bring the blocks in.
        slot->EmptyBlock();
    }
    buttonFight->SetInteractable(false);
    animationOngoing = true;
    // The log may have been queued before OnOpen subscribes, so its event cannot be relied on for
    // the first replay. This flag makes Update start it instead.
    replayPending = true;
}

// Replaces the enemy columns and slots with ones for the current stage. Slots are numbered
// straight through the lanes: a formation of {2, 3} gives 0 and 1 in the first lane and 2 to 4 in
// the second. Those numbers are what SlotAt and the replay use.
void BattleWindow::BuildEnemySlots()
{
    State::ArenaManager* arena = ArenaOf();
    ClearFigures();
    for (auto* column : enemyColumns)
    {
        column->Destroy();
    }
    enemyColumns.clear();
    enemySlots.clear();
    if (arena == nullptr || arena->stage == nullptr)
    {
        return;
    }
    const auto& formation = arena->stage->content->formation;
    // A column per lane, however many lanes the formation has; nearest lane on the left.
    const size_t lanes = std::max<size_t>(formation.size(), 1);
    int running = 0;
    for (size_t lane = 0; lane < formation.size(); ++lane)
    {
        auto& column = enemyArea->Add<Widget>("Lane-" + std::to_string(lane));
        // Two lanes take 0 to 0.5 and 0.5 to 1 of the enemy area.
        column.SetAnchors({static_cast<float>(lane) / lanes, 0}, {static_cast<float>(lane + 1) / lanes, 1});
        column.sizeDelta = {0, 0};
        enemyColumns.push_back(&column);
        const int count = formation[lane];
        for (int k = 0; k < count; ++k)
        {
            auto& slot = column.Add<Arena::EnemySlot>("Enemy");
            slot.Build();
            const float share = count > 0 ? (static_cast<float>(k) + 0.5f) / count : 0.5f;
            // Slots run from top to bottom: with two in a lane, the first has a share of 0.25 and
            // sits at height 0.75, the second at 0.25.
            slot.SetAnchors({0.5f, 1 - share}, {0.5f, 1 - share});
            // One or two enemies keep full size (2.2 / 2 is 1.1, capped at 1), three shrink to
            // about 0.73 and four to 0.55.
            const float fit = std::min(1.0f, 1.0f / std::max(1, count) * 2.2f);
            slot.scale = {std::min(fit, 1.0f), std::min(fit, 1.0f)};
            slot.Init(*arena, running++);
            enemySlots.push_back(&slot);
        }
    }
}

// Must run before the columns are destroyed, because the slots are their children. It leaves the
// list filled, so the callers clear it themselves afterwards.
void BattleWindow::ClearFigures()
{
    for (auto* slot : enemySlots)
    {
        slot->OnDispose();
    }
}

// Turns an index from the log into a slot, or null when it is out of range; the Play methods then
// answer 0 seconds and the replay moves on.
Arena::EnemySlot* BattleWindow::SlotAt(int index) const
{
    return index >= 0 && index < static_cast<int>(enemySlots.size()) ? enemySlots[index] : nullptr;
}

// Derives the chapter from the stage's position in the stage manager's list. When the stage is not
// found there, the scene is hidden and the floor falls back to the plain frame.
void BattleWindow::RefreshPlace()
{
    // The chapter of the stage: the map shows twelve stages a chapter, and has a scene for each.
    constexpr size_t stagesPerChapter = 12;
    constexpr size_t scenes = 4;
    auto* stages = State::StageManager::Instance();
    State::ArenaManager* arena = ArenaOf();
    const State::Stage* stage = arena != nullptr ? arena->stage : nullptr;
    std::optional<size_t> chapter;
    for (size_t i = 0; stages != nullptr && stage != nullptr && i < stages->stages.size(); ++i)
    {
        // Compares addresses, so the arena must point at the manager's own stage object; an equal
        // copy would not match.
        if (&stages->stages[i] == stage)
        {
            // Stage index 30 gives chapter 2, and index 50 gives chapter 4, which wraps round to
            // scene 0.
            chapter = (i / stagesPerChapter) % scenes;
        }
    }
    if (sceneImage != nullptr)
    {
        sceneImage->SetActive(chapter.has_value());
        if (chapter)
        {
            sceneImage->SetSprite("bg_arena_" + std::to_string(*chapter));
        }
    }
    if (floorImage != nullptr)
    {
        floorImage->SetSprite(chapter ? "floor_arena_" + std::to_string(*chapter) : "ui_frame_dark");
    }
}

// Needs an arena and does not check for one; SetData and Refresh have done so before calling.
void BattleWindow::RefreshObjectives()
{
    State::ArenaManager* arena = ArenaOf();
    for (auto* entry : objectives)
    {
        entry->Refresh();
    }
    // A negative timer is shown as X, while zero still appears as a number.
    sideTimer->SetText(arena->remainingTimer < 0 ? "X" : std::to_string(arena->remainingTimer));
    incomingLabel->SetText(arena->enemyQueue.empty() ? ""
                                                     : "+" + std::to_string(arena->enemyQueue.size()) + " " +
                                                           Text("battle_incoming"));
    const bool won = arena->VictoryMain();
    leaveButton->SetActive(won);
    objectiveGroup->SetActive(!won);
}

void BattleWindow::RefreshBars()
{
    State::ArenaManager* arena = ArenaOf();
    const State::Hero* heroState = arena->hero;
    if (heroState == nullptr)
    {
        return;
    }
    staminaBar->Set(heroState->staminaCurrent, heroState->staminaNext, heroState->StaminaMax());
    // The text shows the current stamina, while the bar also receives the next value.
    staminaBar->label->SetText("<sprite name=stamina> " + std::to_string(heroState->staminaCurrent) + " / " +
                               std::to_string(heroState->StaminaMax()));
    int regen = 0;
    for (const State::Weapon* weapon : arena->weapons)
    {
        // Empty weapon places count as zero in the sum.
        regen += weapon != nullptr ? weapon->StaminaRegen() : 0;
    }
    staminaRegen->SetText("<sprite name=stamina>+" + std::to_string(regen));
}

// Does nothing while the gate is closed, so arena changes during a replay cannot show results
// ahead of their animation. They are picked up by the redraw in ReplayFinished, which works only
// if the lock has been released before it.
void BattleWindow::Refresh()
{
    State::ArenaManager* arena = ArenaOf();
    if (animationOngoing || arena == nullptr || grid == nullptr)
    {
        return;
    }
    RefreshObjectives();
    if (arena->hero != nullptr)
    {
        SetHealth(arena->hero->healthCurrent, arena->hero->healthNext);
    }
    RefreshBars();
    for (auto* slot : weaponSlots)
    {
        slot->Refresh();
    }
    for (auto* slot : enemySlots)
    {
        slot->RefreshHp();
        slot->RefreshAction();
        slot->RefreshHeroAttack();
    }
    for (CellSlot* slot : grid->Slots())
    {
        slot->Refresh();
    }
}

void BattleWindow::OnOpen()
{
    State::ArenaManager* arena = ArenaOf();
    if (arena != nullptr)
    {
        // Remembers which arena was subscribed to, so that OnClose unsubscribes from that one even
        // if ArenaOf would answer differently by then.
        subscribed = arena;
        arenaSub = arena->EventArenaChanged.Subscribe([this] { Refresh(); });
        logSub = arena->EventActionLogQueued.Subscribe([this] { AnimateActionLog(); });
    }
    if (arenaGroup != nullptr)
    {
        arenaGroup->SetActive(true);
    }
    if (auto* sound = SoundManager::Instance())
    {
        sound->RemoveMusicClip("MusicMenu", SoundManager::Transition::SmoothPause);
        sound->AddMusicClip("MusicBattle", SoundManager::Transition::SmoothPause);
    }
}

// Undoes OnOpen and drops the enemies and the hero, which SetData creates again for the next
// battle. A close without a subscription is fine, since the stored arena is then null.
void BattleWindow::OnClose()
{
    // Resets the index directly instead of calling DeselectAbility, so no further close is queued
    // for the ability popup.
    selectedAbility = -1;
    if (subscribed != nullptr)
    {
        subscribed->EventArenaChanged.Unsubscribe(arenaSub);
        subscribed->EventActionLogQueued.Unsubscribe(logSub);
        subscribed = nullptr;
    }
    ClearFigures();
    for (auto* column : enemyColumns)
    {
        column->Destroy();
    }
    enemyColumns.clear();
    enemySlots.clear();
    if (hero != nullptr)
    {
        hero->GetNode().Destroy();
        hero = nullptr;
    }
    if (arenaGroup != nullptr)
    {
        arenaGroup->SetActive(false);
    }
    if (auto* sound = SoundManager::Instance())
    {
        sound->RemoveMusicClip("MusicBattle", SoundManager::Transition::SmoothStop);
        sound->AddMusicClip("MusicMenu", SoundManager::Transition::SmoothPause);
    }
}

void BattleWindow::BackCustomBehaviour()
{
    if (auto* windows = WindowManager::Existing())
    {
        windows->Open(WindowType::Settings, nullptr, 0);
    }
}

void BattleWindow::Update()
{
    const float dt = static_cast<float>(GetRuntime().Clock().DeltaTime());
    // The grid keeps its cells' size in its own units and is scaled to fit the space left for it.
    if (grid != nullptr && grid->Parent() != nullptr)
    {
        const auto area = grid->Parent()->Size();
        // Sizes can be zero before the first layout or before SetData; the check avoids a division
        // by zero.
        if (area.x > 0 && area.y > 0 && grid->sizeDelta.x > 0 && grid->sizeDelta.y > 0)
        {
            // Takes the tighter of the two directions and does not enlarge: a 1200 by 900 grid in
            // a 1040 by 600 area gets min(1, 0.87, 0.67), so 0.67.
            const float fit = std::min({1.0f, area.x / grid->sizeDelta.x, area.y / grid->sizeDelta.y});
            grid->scale = {fit, fit};
        }
    }
    if (replayPending)
    {
        auto* windows = WindowManager::Existing();
        // Waits until the window manager has no operation left, so the replay does not play under
        // the opening animation. Without a manager it starts at once.
        if (windows == nullptr || !windows->IsBusy())
        {
            replayPending = false;
            AnimateActionLog();
        }
        return;
    }
    player.Update(dt);
}

void BattleWindow::AnimateActionLog()
{
    State::ArenaManager* arena = ArenaOf();
    if (arena == nullptr)
    {
        return;
    }
    // The player takes the records by value, so the arena may change its log while the replay
    // runs.
    player.Start(*this, arena->actionLogs);
}

void BattleWindow::ActionPerformTurn()
{
    // The fight button is also disabled during a replay; this check covers calls that arrive some
    // other way.
    if (animationOngoing)
    {
        return;
    }
    if (State::ArenaManager* arena = ArenaOf())
    {
        arena->PerformTurn();
    }
}

void BattleWindow::UseWeaponAbility(int index)
{
    if (State::ArenaManager* arena = ArenaOf())
    {
        arena->UseWeapon(index);
    }
}

// The first press on a weapon selects it and opens its ability popup, and a second press on the
// same weapon confirms. Pressing another weapon moves the selection and queues the popup again
// with the new record.
void BattleWindow::ActionUseWeapon(int index)
{
    State::ArenaManager* arena = ArenaOf();
    if (animationOngoing || arena == nullptr || index < 0 || index >= 4 || arena->weapons[index] == nullptr)
    {
        return;
    }
    const State::Weapon& weapon = *arena->weapons[index];
    if (selectedAbility == index)
    {
        // The second press on the same weapon confirms: a full weapon fires.
        if (weapon.manaCurrent < weapon.ManaMax())
        {
            // A weapon short of mana, say 7 of 10, does not fire; the press gives a sound and the
            // selection still ends.
            PlaySound("menu_button", 0);
        }
        else
        {
            UseWeaponAbility(index);
        }
        DeselectAbility();
        return;
    }
    selectedAbility = index;
    auto data = std::make_shared<BattleAbilityWindow::Data>();
    // The record holds a plain pointer into the arena, so the weapon must outlive the popup.
    data->weapon = &weapon;
    // Presses on the weapon row must not count as presses outside. Otherwise the popup could
    // deselect first, and the confirming press would be taken for a new selection.
    data->pressIgnoreRect = Engine::Ref<Widget>(weaponGroup);
    data->deselectedAction = [this] { DeselectAbility(); };
    if (auto* windows = WindowManager::Existing())
    {
        windows->Open(WindowType::BattleAbilityDetails, data, 0);
    }
    PlaySound("menu_button", 0);
}

// An index below zero means nothing is selected, so repeated calls, for instance from the popup's
// timeout after a confirmed press, queue no second close.
void BattleWindow::DeselectAbility()
{
    if (selectedAbility < 0)
    {
        return;
    }
    // Cleared before the close is queued, so a call that comes while the popup is still closing
    // returns at once.
    selectedAbility = -1;
    if (auto* windows = WindowManager::Existing())
    {
        windows->CloseTop(WindowType::BattleAbilityDetails);
    }
}

void BattleWindow::ActionLeave()
{
    State::ArenaManager* arena = ArenaOf();
    auto data = std::make_shared<Screens::PopupWindow::Data>();
    data->textId =
        arena != nullptr && arena->VictoryMain() ? "battle_leave_sure_missing_side" : "battle_leave_sure";
    data->closeButtonEnabled = true;
    data->buttons.push_back({"button_confirm", PopupButtonStyle::Default,
                             []
                             {
                                 if (auto* windows = WindowManager::Existing())
                                 {
                                     windows->Open(WindowType::Summary, nullptr, 0);
                                 }
                             }});
    if (auto* windows = WindowManager::Existing())
    {
        windows->Open(WindowType::GenericPopup, data, 0);
    }
}

// --- the replay's view ---

void BattleWindow::SetReplayLock(bool locked)
{
    // The cells follow this same flag through the function given to the grid in SetData; the
    // buttons have to be switched one by one.
    animationOngoing = locked;
    buttonFight->SetInteractable(!locked);
    for (auto* slot : weaponSlots)
    {
        slot->SetInteractable(!locked);
    }
}

void BattleWindow::EmptyChains()
{
    for (CellSlot* slot : grid->Slots())
    {
        slot->EmptyChain();
    }
}

// The answer is the length of the hero's animation alone; the cells' effects start alongside it
// and are not counted. Positions without a cell or slot are skipped.
float BattleWindow::PlayHeroAttack(const State::Attack& attack)
{
    State::ArenaManager* arena = ArenaOf();
    for (const State::CellPos& pos : attack.cells)
    {
        State::Cell* cell = arena->Grid().GetCell(pos.row, pos.col);
        if (CellSlot* slot = cell != nullptr ? grid->GetSlot(cell) : nullptr)
        {
            slot->PlayUse();
        }
    }
    return hero != nullptr ? hero->PlayHeroAttack() : 0;
}

float BattleWindow::PlayHeroDamage(int health, int next)
{
    // The bar changes even when there is no figure to animate, in which case the answer is 0
    // seconds.
    SetHealth(health, next);
    if (hero == nullptr)
    {
        return 0;
    }
    hero->SetTrigger("Damage");
    return hero->ClipLength("Damage");
}

void BattleWindow::SetHealth(int health, int next)
{
    State::ArenaManager* arena = ArenaOf();
    // Without a hero the maximum is 0 and the bar is still set. The arena itself must exist.
    const int max = arena->hero != nullptr ? arena->hero->HealthMax() : 0;
    healthBar->Set(health, next, max);
    healthBar->label->SetText("<sprite name=life> " + std::to_string(health) + " / " + std::to_string(max));
}

void BattleWindow::SetStamina(int from, int to)
{
    State::ArenaManager* arena = ArenaOf();
    const int max = arena->hero != nullptr ? arena->hero->StaminaMax() : 0;
    staminaBar->Set(from, to, max);
    // Shows the value the bar is heading for, unlike RefreshBars, which shows the current stamina.
    staminaBar->label->SetText("<sprite name=stamina> " + std::to_string(to) + " / " + std::to_string(max));
}

float BattleWindow::PlayEnemySpawn(int index)
{
    auto* slot = SlotAt(index);
    return slot != nullptr ? slot->PlaySpawn() : 0;
}

float BattleWindow::PlayEnemyMove(int from, int to)
{
    auto* source = SlotAt(from);
    auto* target = SlotAt(to);
    // The target slot plays the move and takes the source as its starting point, so both must
    // exist.
    return source != nullptr && target != nullptr ? target->PlayMove(*source) : 0;
}

float BattleWindow::PlayEnemyAttack(int index)
{
    auto* slot = SlotAt(index);
    return slot != nullptr ? slot->PlayAttack() : 0;
}

float BattleWindow::PlayEnemyDamage(int index, int from, int to, int effectiveness)
{
    auto* slot = SlotAt(index);
    return slot != nullptr ? slot->PlayDamage(from, to, effectiveness) : 0;
}

float BattleWindow::PlayEnemyDeath(int index)
{
    auto* slot = SlotAt(index);
    return slot != nullptr ? slot->PlayDeath() : 0;
}

void BattleWindow::RefreshEnemyAction(int index)
{
    if (auto* slot = SlotAt(index))
    {
        slot->RefreshAction();
    }
}

void BattleWindow::OpenWindow(State::WindowType type)
{
    if (auto* windows = WindowManager::Existing())
    {
        windows->Open(type, nullptr, 0);
    }
}

float BattleWindow::PlayCellMove(State::CellPos pos, const State::BlockPtr& block, int rows)
{
    State::Cell* cell = ArenaOf()->Grid().GetCell(pos.row, pos.col);
    CellSlot* slot = cell != nullptr ? grid->GetSlot(cell) : nullptr;
    // Without a slot the answer is still 0.2 seconds a row, for example 0.6 for three rows, so the
    // replay keeps its pace.
    return slot != nullptr ? slot->PlayMove(block, rows) : static_cast<float>(rows) * 0.2f;
}

// Redraws the cell directly, past the gate in Refresh, so single cells can change in the middle of
// a replay.
void BattleWindow::RefreshCell(State::CellPos pos)
{
    State::Cell* cell = ArenaOf()->Grid().GetCell(pos.row, pos.col);
    if (CellSlot* slot = cell != nullptr ? grid->GetSlot(cell) : nullptr)
    {
        slot->Refresh();
    }
}

void BattleWindow::RefreshWeapon(int index)
{
    if (index >= 0 && index < static_cast<int>(weaponSlots.size()))
    {
        weaponSlots[index]->Refresh();
    }
}

void BattleWindow::PlaySound(const std::string& id, double delay)
{
    if (auto* sound = SoundManager::Instance())
    {
        // Zero and negative delays both use the call without a delay.
        if (delay > 0)
        {
            sound->PlayOneShot(id, delay);
        }
        else
        {
            sound->PlayOneShot(id);
        }
    }
}

void BattleWindow::ReplayFinished()
{
    // Catches up with arena changes that Refresh skipped while the replay held the gate closed.
    Refresh();
}

} // namespace Presentation::Battle
