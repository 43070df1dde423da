/*
 * Runs the scripted fights of the tutorial on top of the ordinary battle screen. The current
 * tutorial phase and step are looked up in a static table, and the matching entry sets the
 * weakness chart, the fight button, the swipe to trace and the overlay's text and hole. Player
 * input then completes steps: a chain equal to the shown path, a fought turn or a used weapon
 * ability. The tutorial's change event leads back to the lookup, so the screen itself never counts
 * steps. Guidance that must wait for a replay is stored as a single pending action, run when the
 * replay ends and dropped when a new listed step starts or the screen closes.
 */
#include "game/presentation/screens/battle/TutorialBattleWindow.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "game/battle/ArenaConstants.h"
#include "game/battle/ArenaManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/CellSlot.h"
#include "game/presentation/screens/battle/TutorialCellGrid.h"
#include "game/presentation/screens/battle/WeaponSlot.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/presentation/screens/tutorial/TutorialScript.h"
#include "game/presentation/screens/tutorial/TutorialWindow.h"
#include "game/state/tutorial/TutorialManager.h"
#include "game/state/weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Presentation::Battle
{

using Engine::UI::Image;
using Engine::UI::Widget;
using State::TutorialPhase;
using Vec2 = Engine::Render::Vec2;
using S = Tutorial::TutorialScript;

namespace
{

const Engine::Render::Color Cream = Engine::Render::Color::Rgb(0xFFF8E8);

// What the overlay leaves uncovered at a step: nothing, the grid or the chart (a hole only), or
// the fight button or the Yellow weapon (a hole with the arrow).
enum class Focus
{
    Dark,
    Grid,
    Chart,
    Fight,
    YellowWeapon,
};

// What one step says through the overlay; an empty text id is a step without the advisor.
struct Guidance
{
    // Tested by its first character rather than for null, so it must always point to a string.
    const char* textId = "";
    float align = 0;
    int icon = 0;
    // A continue button that completes the step.
    bool proceed = false;
    Focus focus = Focus::Dark;
};

// The guidance opened once the next replay has ended, with its own set-up.
struct AfterReplay
{
    // Switches the fight button off when the replay ends. False leaves the button as it is; it
    // does not switch it on.
    bool fightOff = false;
    // Empty keeps the current trace, while an index replaces it.
    std::optional<int> swipe;
    Guidance guidance;
};

// One step of the battle script: its set-up, its guidance and what follows the next replay.
struct ScriptStep
{
    TutorialPhase phase;
    int step;
    // Three states: true shows the chart, false hides it, and empty keeps what an earlier step
    // set. That is how the chart shown at Battle1 step 3 stays up through the later steps.
    std::optional<bool> chart;
    std::optional<bool> fight;
    // Empty and NoPath differ: empty leaves the current trace and cell locks alone, NoPath removes
    // the trace and opens all cells again.
    std::optional<int> swipe;
    // Empty opens no overlay at all, unlike a Guidance with an empty text id, which still opens a
    // hole with the arrow.
    std::optional<Guidance> guidance;
    std::optional<AfterReplay> after;
};

// Any negative value of currentSwipe means no path; ShowSwipe also turns an index outside the path
// list into this one.
constexpr int NoPath = -1;

// The battle steps of the tutorial, phase by phase. Steps without guidance are the free turns
// until the battle is completed.
const std::vector<ScriptStep>& Script()
{
    using P = TutorialPhase;
    // clang-format off
    static const std::vector<ScriptStep> script{
        {P::Battle1, 1, false, false, NoPath, Guidance{"tutorial_combat_1", 0, 1},
         AfterReplay{true, std::nullopt, Guidance{"tutorial_combat_1", 0, 1, true}}},
        {P::Battle1, 2, std::nullopt, false, 0, Guidance{"tutorial_combat_2", 0.2f, 1, false, Focus::Grid}, {}},
        {P::Battle1, 3, true, std::nullopt, NoPath, Guidance{"tutorial_combat_3", -0.2f, 0, true, Focus::Chart}, {}},
        {P::Battle1, 4, std::nullopt, false, 1, Guidance{"tutorial_combat_4", -1, 0, false, Focus::Grid}, {}},
        {P::Battle1, 5, std::nullopt, true, NoPath, Guidance{"tutorial_combat_5", -1, 0, false, Focus::Fight}, {}},
        {P::Battle1, 6, {}, {}, {}, Guidance{"tutorial_combat_6", 0, 1, true}, {}},
        {P::Battle1, 7, {}, {}, {}, {}, {}},

        {P::Battle2, 1, std::nullopt, std::nullopt, NoPath, Guidance{"tutorial_combat_7", 0},
         AfterReplay{true, std::nullopt, Guidance{"tutorial_combat_7", 0, 0, true}}},
        {P::Battle2, 2, {}, {}, 2, Guidance{"tutorial_combat_8", -1, 0, false, Focus::Grid}, {}},
        {P::Battle2, 3, std::nullopt, true, NoPath, Guidance{"tutorial_combat_9", -1, 0, false, Focus::Fight}, {}},
        {P::Battle2, 4, {}, {}, {}, Guidance{"tutorial_combat_10", 0, 0, true}, {}},
        {P::Battle2, 5, {}, {}, {}, Guidance{"tutorial_combat_11", 0, 1, true}, {}},
        {P::Battle2, 6, {}, {}, {}, {}, {}},

        {P::Battle3, 7, std::nullopt, false, NoPath, Guidance{"tutorial_combat_12", 1, 1},
         AfterReplay{true, 2, Guidance{"tutorial_combat_12", 1, 1, false, Focus::Grid}}},
        {P::Battle3, 8, std::nullopt, std::nullopt, NoPath, Guidance{"tutorial_combat_13", 1, 0, true}, {}},
        {P::Battle3, 9, std::nullopt, true, std::nullopt, Guidance{"", 0, 0, false, Focus::Fight}, {}},
        {P::Battle3, 10, {}, {}, {}, Guidance{"tutorial_combat_14", 1, 1, true}, {}},
        {P::Battle3, 11, {}, {}, {}, Guidance{"tutorial_combat_15", 1, 1, true}, {}},
        {P::Battle3, 12, {}, {}, {}, {}, {}},

        {P::Battle4, 2, std::nullopt, false, NoPath, Guidance{"tutorial_combat_16", -1, 1},
         AfterReplay{true, 1, Guidance{"tutorial_combat_16", -1, 1, false, Focus::Grid}}},
        {P::Battle4, 3, std::nullopt, true, NoPath, Guidance{"", 0, 0, false, Focus::Fight}, {}},
        {P::Battle4, 4, {}, {}, {}, Guidance{"tutorial_combat_17", 0},
         AfterReplay{false, std::nullopt, Guidance{"tutorial_combat_17", 0, 0, true}}},
        {P::Battle4, 5, {}, {}, {}, Guidance{"tutorial_combat_18", 0, 0, false, Focus::YellowWeapon}, {}},
        {P::Battle4, 6, {}, {}, {}, Guidance{"tutorial_combat_19", 0, 0, true}, {}},
        {P::Battle4, 7, {}, {}, {}, {}, {}},
    };
    // clang-format on
    return script;
}

// The returned pointer refers into the static table and stays valid for the whole run. Null means
// that the table has no entry for this phase and step.
const ScriptStep* FindStep(TutorialPhase phase, int step)
{
    for (const ScriptStep& entry : Script())
    {
        if (entry.phase == phase && entry.step == step)
        {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

TutorialBattleWindow::TutorialBattleWindow()
{
    // Each pair is row, then column, in the order the finger must visit the cells. The script
    // refers to these paths by index, so reordering them changes which swipe a step asks for.
    // Neighbouring entries must be adjacent cells; the third path has one diagonal move, from {4,
    // 3} to {3, 4}.
    swipes = {{
        {{2, 4}, {3, 4}, {3, 3}, {4, 3}},
        {{1, 3}, {2, 3}, {2, 2}, {3, 2}},
        {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {3, 4}, {2, 4}, {1, 4}, {1, 3}},
    }};
}

CellGrid& TutorialBattleWindow::AddGrid(Widget& area)
{
    // Kept under its own type as well, because the trace layer is reached through
    // TutorialCellGrid.
    tutorialGrid = &area.Add<TutorialCellGrid>("Grid");
    return *tutorialGrid;
}

void TutorialBattleWindow::Build()
{
    BattleWindow::Build();
    // Without the arena group there is no chart, trace or hand. Their later users therefore check
    // for null or loop over an empty list.
    if (arenaGroup == nullptr)
    {
        return;
    }
    BuildChart();
    BuildTraces();
    // The hand lies over the whole screen and never takes a touch.
    auto& hand = arenaGroup->Add<Image>("SwipeHand");
    hand.SetSprite("tutorial_hand");
    hand.sizeDelta = {170, 170};
    // The fingertip is the point the hand is placed at.
    hand.pivot = {0.34f, 0.94f};
    hand.raycastTarget = false;
    hand.SetActive(false);
    swipeHand = &hand;
}

// Works out both colour rings from the battle rules instead of listing them, so the chart follows
// a change in the multipliers. Needs arenaArea from the base build.
void TutorialBattleWindow::BuildChart()
{
    // Two rings of three colours, each laid out as a row that ends where it starts: every arrow
    // points from a colour to the colour it beats. The strip lies on the arena's floor, under the
    // fighters, where it can stay for the rest of the tutorial.
    auto& panel = arenaArea->Add<Image>("WeaknessGraph");
    panel.SetSprite("ui_frame_popup");
    panel.type = Image::Type::Sliced;
    panel.SetAnchors({0.5f, 0}, {0.5f, 0});
    panel.pivot = {0.5f, 0};
    panel.sizeDelta = {840, 92};
    panel.anchoredPosition = {0, 176};
    panel.raycastTarget = false;
    weaknessGraph = &panel;

    constexpr float icon = 60;
    constexpr float arrowLength = 40;
    constexpr float step = icon + arrowLength;
    const Content::BlockColor starts[2] = {Content::BlockColor::Red, Content::BlockColor::Yellow};
    for (int ring = 0; ring < 2; ++ring)
    {
        auto& row = panel.Add<Widget>("Ring-" + std::to_string(ring));
        // A ring is 3 * 100 + 60 = 360 wide, so the left one spans -392 to -32 and the right one
        // 32 to 392. That leaves 28 at each end of the 840 wide panel.
        const float centre = ring == 0 ? -212.0f : 212.0f;
        row.anchoredPosition = {centre, 0};
        row.sizeDelta = {3 * step + icon, icon};
        // The ring follows the rules: from each colour to the one it beats, back to the first.
        std::array<Content::BlockColor, 4> colors{starts[ring], starts[ring], starts[ring], starts[ring]};
        // Only the two middle entries are searched for. The fourth keeps the starting colour it
        // was filled with, which closes the ring. A colour that beats nothing would leave the
        // starting colour in the next place.
        for (int i = 1; i < 3; ++i)
        {
            for (int c = 1; c <= static_cast<int>(Content::BlockColor::Yellow); ++c)
            {
                // A multiplier above zero is read as "beats". The search does not stop at the
                // first match, so with several beaten colours the last in enum order would be
                // taken.
                if (State::ArenaConstants::ColorMultiplier(colors[i - 1],
                                                           static_cast<Content::BlockColor>(c)) > 0)
                {
                    colors[i] = static_cast<Content::BlockColor>(c);
                }
            }
        }
        for (int i = 0; i < 4; ++i)
        {
            // Centres the four icons on the row: x is -150, -50, 50 and 150. The arrows lie
            // halfway between, at -100, 0 and 100.
            const float x = (static_cast<float>(i) - 1.5f) * step;
            const std::string name(Utility::EnumName(colors[i]));
            auto& cell = row.Add<Image>("Color-" + name);
            cell.SetSprite("icon_cell_" + name);
            cell.sizeDelta = {icon, icon};
            cell.anchoredPosition = {x, 0};
            cell.raycastTarget = false;
            if (i < 3)
            {
                auto& arrow = row.Add<Image>("Arrow-" + std::to_string(i));
                arrow.SetSprite("tutorial_chart_arrow");
                // The gap between two icons is 40, so an arrow of 34 keeps 3 clear on each side.
                arrow.sizeDelta = {arrowLength - 6, 26};
                arrow.anchoredPosition = {x + step / 2, 0};
                arrow.raycastTarget = false;
            }
        }
    }
    panel.SetActive(false);
}

// Creates the parts of each trace without placing them, since their places depend on the arena's
// grid size; LayoutTraces does that once the data is set. A path of four cells gives three lines
// followed by four dots, and LayoutTraces relies on exactly this child order.
void TutorialBattleWindow::BuildTraces()
{
    if (tutorialGrid == nullptr)
    {
        return;
    }
    Widget& layer = tutorialGrid->TraceLayer();
    for (size_t index = 0; index < swipes.size(); ++index)
    {
        auto& trace = layer.Add<Widget>("Trace-" + std::to_string(index));
        trace.Stretch();
        const auto& path = swipes[index];
        for (size_t i = 0; i + 1 < path.size(); ++i)
        {
            auto& line = trace.Add<Image>("Line");
            line.SetSprite("ui_white");
            line.color = Cream.WithAlpha(0.4f);
            line.raycastTarget = false;
        }
        for (size_t i = 0; i < path.size(); ++i)
        {
            auto& dot = trace.Add<Image>(i == 0 ? "Start" : "Dot");
            dot.SetSprite("tutorial_trace_dot");
            dot.sizeDelta = i == 0 ? Vec2{64, 64} : Vec2{40, 40};
            dot.raycastTarget = false;
        }
        trace.SetActive(false);
        // Pushed in path order, so a trace and its path share one index.
        swipeGhosts.push_back(&trace);
    }
}

// Can run again whenever data is set: it only moves, sizes and turns the existing parts.
void TutorialBattleWindow::LayoutTraces()
{
    State::ArenaManager* arena = ArenaOf();
    if (arena == nullptr)
    {
        return;
    }
    const float rows = static_cast<float>(arena->Grid().Rows());
    const float cols = static_cast<float>(arena->Grid().Cols());
    // The cell views' own places in the grid (CellGrid::GridChanged).
    auto place = [&](State::CellPos pos)
    {
        // Centres the grid on the origin. Rows count downwards while y grows upwards, hence the
        // swapped subtraction. With five rows and five columns, row 0, column 4 would lie two
        // slots right of and two slots above the centre.
        return Vec2{(static_cast<float>(pos.col) - (cols - 1) / 2.0f) * CellSlot::Size,
                    ((rows - 1) / 2.0f - static_cast<float>(pos.row)) * CellSlot::Size};
    };
    for (size_t index = 0; index < swipeGhosts.size(); ++index)
    {
        const auto& path = swipes[index];
        Widget& trace = *swipeGhosts[index];
        // The trace's lines come first, then its dots (BuildTraces).
        size_t part = 0;
        // The counter runs on into the dot loop below, so the dots start at the first child after
        // the lines.
        for (size_t i = 0; i + 1 < path.size() && part < trace.ChildCount(); ++i, ++part)
        {
            Widget* line = trace.Child(part);
            const Vec2 a = place(path[i]);
            const Vec2 b = place(path[i + 1]);
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            line->anchoredPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
            line->sizeDelta = {std::sqrt(dx * dx + dy * dy), 26};
            // The rotation is in degrees. A move to the cell below has dx 0 and a negative dy and
            // gives -90; the diagonal from {4, 3} to {3, 4} gives 45.
            line->rotation = std::atan2(dy, dx) * 180.0f / 3.14159265f;
        }
        for (size_t i = 0; i < path.size() && part < trace.ChildCount(); ++i, ++part)
        {
            trace.Child(part)->anchoredPosition = place(path[i]);
        }
    }
}

void TutorialBattleWindow::SetData(std::shared_ptr<IData> data)
{
    BattleWindow::SetData(std::move(data));
    // Comes after the base call because the layout reads the rows and columns of the arena in use.
    LayoutTraces();
}

void TutorialBattleWindow::OnOpen()
{
    BattleWindow::OnOpen();
    tutorialSub = State::TutorialManager::EventTutorialChanged.Subscribe([this] { HandleTutorial(); });
    gridSub = TutorialCellGrid::EventGridChanged.Subscribe([this] { RefreshSwipe(); });
    chainSub = TutorialCellGrid::EventChainCompleted.Subscribe([this] { ConfirmSwipe(); });
    // The event reports only later changes, so the step that is already current has to be applied
    // by hand.
    HandleTutorial();
}

// The events are static and their handlers capture this window, so they must be removed before it
// goes away. Closing and then destroying runs this twice; the second time the tokens are 0.
void TutorialBattleWindow::Unsubscribe()
{
    State::TutorialManager::EventTutorialChanged.Unsubscribe(tutorialSub);
    TutorialCellGrid::EventGridChanged.Unsubscribe(gridSub);
    TutorialCellGrid::EventChainCompleted.Unsubscribe(chainSub);
    tutorialSub = gridSub = chainSub = 0;
}

void TutorialBattleWindow::OnDestroy()
{
    // A screen destroyed while open (its scene going away) leaves no handler behind on the events.
    Unsubscribe();
    Window::OnDestroy();
}

void TutorialBattleWindow::OnClose()
{
    BattleWindow::OnClose();
    Unsubscribe();
    // A closed screen traces nothing and waits for no replay.
    postAnimationAction = nullptr;
    // Also makes every cell slot interactable again, as no path restricts them any more.
    ShowSwipe(NoPath);
}

void TutorialBattleWindow::OnInject(Window& baseWindow)
{
    // Both screens fight the same arena (a test's own, or the process-wide one).
    if (auto* base = dynamic_cast<BattleWindow*>(&baseWindow))
    {
        SetArena(base->ArenaOverride());
    }
}

void TutorialBattleWindow::ActionPerformTurn()
{
    // The fight counts only when it is fought: the button does nothing during a replay.
    const bool fought = !animationOngoing;
    BattleWindow::ActionPerformTurn();
    // These are the four steps whose guidance points at the fight button. A new step of that kind
    // in the script needs its place here too, or fighting would not complete it.
    if (fought && (S::At(TutorialPhase::Battle1, 5) || S::At(TutorialPhase::Battle2, 3) ||
                   S::At(TutorialPhase::Battle3, 9) || S::At(TutorialPhase::Battle4, 3)))
    {
        S::CompleteStep();
    }
}

void TutorialBattleWindow::UseWeaponAbility(int index)
{
    BattleWindow::UseWeaponAbility(index);
    // The step that points at the Yellow weapon. It is completed after the base call, so whatever
    // the step change sets off finds the ability already handled.
    if (S::At(TutorialPhase::Battle4, 5))
    {
        S::CompleteStep();
    }
}

// The base finishes its own work first, so the pending action has the last word on the fight
// button and the cells.
void TutorialBattleWindow::ReplayFinished()
{
    BattleWindow::ReplayFinished();
    // Taken first: the action may open guidance that sets a new one.
    auto action = std::move(postAnimationAction);
    // A moved-from callable is not guaranteed to be empty, so it is cleared explicitly; otherwise
    // the next replay could run it again.
    postAnimationAction = nullptr;
    if (action)
    {
        action();
    }
}

void TutorialBattleWindow::SetFightInteractable(bool state)
{
    if (buttonFight != nullptr)
    {
        buttonFight->SetInteractable(state);
    }
}

// Starts the hand at the first cell of the path and shows that path's trace alone. With NoPath no
// index matches, so all traces are hidden.
void TutorialBattleWindow::ShowSwipe(int index)
{
    swipeIndex = 0;
    swipeLerp = 0;
    currentSwipe = index >= 0 && index < static_cast<int>(swipes.size()) ? index : NoPath;
    for (size_t i = 0; i < swipeGhosts.size(); ++i)
    {
        swipeGhosts[i]->SetActive(static_cast<int>(i) == currentSwipe);
    }
    RefreshSwipe();
}

// Limits touches to the cells of the current path, or opens all slots when there is none. It runs
// again on each grid change, because the cells behind the slots may then be different.
void TutorialBattleWindow::RefreshSwipe()
{
    State::ArenaManager* arena = ArenaOf();
    if (grid == nullptr || arena == nullptr)
    {
        return;
    }
    for (CellSlot* slot : grid->Slots())
    {
        const State::Cell* cell = slot->GetCell();
        // While a path is shown, a slot without a cell stays closed.
        bool open = currentSwipe < 0;
        if (!open && cell != nullptr)
        {
            const auto& path = swipes[static_cast<size_t>(currentSwipe)];
            open = std::find(path.begin(), path.end(), State::CellPos{cell->row, cell->col}) != path.end();
        }
        slot->SetInteractable(open);
    }
}

// Accepts a chain only if it has the path's length and visits the same cells in the same order;
// the first path drawn backwards fails at once, with {4, 3} against {2, 4}. When no path is shown
// the chain is left to the normal battle.
void TutorialBattleWindow::ConfirmSwipe()
{
    State::ArenaManager* arena = ArenaOf();
    if (currentSwipe < 0 || arena == nullptr)
    {
        return;
    }
    const auto& path = swipes[static_cast<size_t>(currentSwipe)];
    const auto& cells = arena->Grid().CurrentChain().Cells();
    // Comparing the sizes first also keeps path[i] in range in the loop below.
    bool follows = cells.size() == path.size();
    for (size_t i = 0; follows && i < cells.size(); ++i)
    {
        follows = cells[i]->row == path[i].row && cells[i]->col == path[i].col;
    }
    if (follows)
    {
        S::CompleteStep();
    }
    else
    {
        // Another chain is dropped and the hand goes on tracing.
        arena->Grid().ResetChain(true);
    }
}

// Applies the set-up before opening the overlay, since the hole is placed by widgets that the
// set-up may show.
void TutorialBattleWindow::HandleTutorial()
{
    const auto* tutorial = State::TutorialManager::Instance();
    if (tutorial == nullptr)
    {
        return;
    }
    const ScriptStep* entry = FindStep(tutorial->Phase(), tutorial->Step());
    if (entry == nullptr)
    {
        // For a step that the table does not list nothing changes, not even a waiting action.
        return;
    }
    // An action still waiting belongs to the step just left and must not open its guidance over
    // the new one.
    postAnimationAction = nullptr;
    // Tests whether the entry says anything about the chart, not whether it is shown; the value
    // itself is passed on below. The fight button and the swipe work the same way.
    if (entry->chart && weaknessGraph != nullptr)
    {
        weaknessGraph->SetActive(*entry->chart);
        // The overlay places its hole and the advisor by the chart's rectangle from its first frame.
        Screens::Kit::LayoutNow();
    }
    if (entry->fight)
    {
        SetFightInteractable(*entry->fight);
    }
    if (entry->swipe)
    {
        ShowSwipe(*entry->swipe);
    }

    // The overlay for a step's guidance; a continue button completes the step.
    auto open = [this](const Guidance& guidance)
    {
        std::optional<Tutorial::TutorialWindow::Advisor> advisor;
        // Without a text the overlay opens with no advisor, as in the fight steps Battle3 9 and
        // Battle4 3.
        if (*guidance.textId != '\0')
        {
            advisor = S::Say(guidance.textId, guidance.align, guidance.icon, guidance.proceed);
        }
        switch (guidance.focus)
        {
        case Focus::Dark:
            S::Dark(std::move(advisor));
            break;
        case Focus::Grid:
            S::Hole(std::move(advisor), grid);
            break;
        case Focus::Chart:
            S::Hole(std::move(advisor), weaknessGraph);
            break;
        case Focus::Fight:
            S::Point(std::move(advisor), buttonFight);
            break;
        case Focus::YellowWeapon:
            S::Point(std::move(advisor), YellowWeaponSlot());
            break;
        }
    };

    if (entry->guidance)
    {
        open(*entry->guidance);
    }
    if (entry->after)
    {
        const AfterReplay after = *entry->after;
        // Captures by value because it runs long after this call has returned. At Battle3 step 7,
        // for example, the text first shows on a dark overlay; when the replay ends the fight
        // button goes off, path 2 appears and the same text returns with the grid uncovered.
        postAnimationAction = [this, after, open]
        {
            if (after.fightOff)
            {
                SetFightInteractable(false);
            }
            if (after.swipe)
            {
                ShowSwipe(*after.swipe);
            }
            // The step's first guidance gives way to the one that follows the replay.
            if (auto* windows = WindowManager::Existing())
            {
                // Must come before the new guidance opens, as it closes every tutorial window and
                // would take the new one too.
                windows->CloseAll(WindowType::Tutorial);
            }
            open(after.guidance);
        };
    }
}

// Matches slots to weapons by index, up to the shorter of the two lists, and returns the first
// Yellow one. Empty weapon places are skipped; null means there is no such weapon or no arena.
Widget* TutorialBattleWindow::YellowWeaponSlot() const
{
    State::ArenaManager* arena = ArenaOf();
    for (size_t i = 0; arena != nullptr && i < weaponSlots.size() && i < arena->weapons.size(); ++i)
    {
        const State::Weapon* weapon = arena->weapons[i];
        if (weapon != nullptr && weapon->Color() == Content::BlockColor::Yellow)
        {
            return weaponSlots[i];
        }
    }
    return nullptr;
}

// Asked anew on every update rather than stored, so the hand follows the slots if they move. The
// result is empty when the cell or its slot does not exist.
std::optional<Vec2> TutorialBattleWindow::CellWorld(State::CellPos pos) const
{
    State::ArenaManager* arena = ArenaOf();
    if (arena == nullptr || grid == nullptr)
    {
        return std::nullopt;
    }
    State::Cell* cell = arena->Grid().GetCell(pos.row, pos.col);
    CellSlot* slot = cell != nullptr ? grid->GetSlot(cell) : nullptr;
    if (slot == nullptr)
    {
        return std::nullopt;
    }
    return slot->WorldPosition();
}

void TutorialBattleWindow::UpdateHand(float dt)
{
    if (swipeHand == nullptr)
    {
        return;
    }
    if (currentSwipe < 0)
    {
        swipeLerp = 0;
        swipeHand->SetActive(false);
        return;
    }
    const auto& path = swipes[static_cast<size_t>(currentSwipe)];
    const int segments = static_cast<int>(path.size()) - 1;
    // A path of fewer than two cells has nothing to trace, and zero segments would make the modulo
    // below divide by zero.
    if (segments < 1)
    {
        swipeHand->SetActive(false);
        return;
    }
    swipeLerp += dt * swipeSpeed;
    // A long frame may cover several segments. On a path with three segments, index 1 and a lerp
    // of 2.3 become index 2 with 1.3, then index 0 with 0.3. After the last segment the hand jumps
    // back to the first cell.
    while (swipeLerp > 1)
    {
        swipeLerp -= 1;
        swipeIndex = (swipeIndex + 1) % segments;
    }
    const auto from = CellWorld(path[static_cast<size_t>(swipeIndex)]);
    const auto to = CellWorld(path[static_cast<size_t>(swipeIndex) + 1]);
    if (!from || !to)
    {
        // Only hides the hand; its progress is kept, so it reappears further along once both cells
        // have slots again.
        swipeHand->SetActive(false);
        return;
    }
    const float t = std::clamp(swipeLerp, 0.0f, 1.0f);
    swipeHand->SetActive(true);
    swipeHand->SetWorldPosition({from->x + (to->x - from->x) * t, from->y + (to->y - from->y) * t});
}

void TutorialBattleWindow::Update()
{
    BattleWindow::Update();
    // Follows the base update, so the hand is placed by the slot positions that update leaves
    // behind.
    UpdateHand(static_cast<float>(GetRuntime().Clock().DeltaTime()));
}

} // namespace Presentation::Battle
