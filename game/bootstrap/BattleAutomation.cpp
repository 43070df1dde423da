/*
 * Lets the automation driver play and watch a battle. Each command handler checks its words at
 * once and hands back either an error text or a step; the step does the work later, when the
 * driver calls it, and looks up the managers and the window afresh. OpenBattle decides for the
 * chain command, the busy test and the snapshot alike whether a battle screen is there.
 * BattleState takes its data from the arena instead, so it can describe a battle whose screen is
 * hidden.
 */
#include "game/bootstrap/BattleAutomation.h"

#include "game/battle/ArenaManager.h"
#include "game/bootstrap/AutomationCommands.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/BattleWindow.h"
#include "game/presentation/screens/battle/CellGrid.h"
#include "game/state/heroes/Hero.h"
#include "game/state/stages/Stage.h"
#include "game/state/stages/StageManager.h"
#include "game/state/weapons/Weapon.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Bootstrap
{

namespace
{

// Gives the battle window only while it is shown; no window manager, no registered battle window
// and a hidden one all come back as null. Callers must test for that, and they ask again each time
// instead of keeping the pointer.
Presentation::Battle::BattleWindow* OpenBattle()
{
    auto* windows = Presentation::WindowManager::Existing();
    if (windows == nullptr)
    {
        return nullptr;
    }
    // Looked at, not built: a battle screen not built yet shows nothing.
    auto* window =
        dynamic_cast<Presentation::Battle::BattleWindow*>(windows->RegisteredWindow(Presentation::WindowType::Battle));
    return window != nullptr && window->IsShown() ? window : nullptr;
}

// "R,C" with whole numbers from 0; none for anything else.
std::optional<State::CellPos> ParseCell(const std::string& word)
{
    // Splits at the first comma only. In "1,2,3" the column part is "2,3", where parsing stops at
    // the second comma and the end check refuses the word.
    const auto comma = word.find(',');
    if (comma == std::string::npos)
    {
        return std::nullopt;
    }
    int row = 0;
    int col = 0;
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    auto [rowEnd, rowError] = std::from_chars(begin, begin + comma, row);
    auto [colEnd, colError] = std::from_chars(begin + comma + 1, end, col);
    // from_chars succeeds as soon as it has read some leading digits, so the end pointers must be
    // compared too: "2x,3" yields row 2 but stops at the x. An empty half such as ",3" is an
    // error, and "-1,0" parses but fails the sign test. There is no upper bound here; a cell
    // beyond the grid is refused later, in DrawChain.
    if (rowError != std::errc() || colError != std::errc() || rowEnd != begin + comma || colEnd != end || row < 0 ||
        col < 0)
    {
        return std::nullopt;
    }
    return State::CellPos{row, col};
}

// Gives the colour name, followed by a colon and the status name when the status is not None. A
// cell without a block gives an empty text.
std::string BlockText(const State::BlockPtr& block)
{
    if (!block)
    {
        return "";
    }
    std::string text(Utility::EnumName(block->color));
    if (block->status != State::BlockStatus::None)
    {
        text += ':';
        text += Utility::EnumName(block->status);
    }
    return text;
}

// Builds the snapshot part anew on each call. It is JSON null until the arena exists and has a
// stage, so a reader must test for null before looking up keys.
nlohmann::json BattleState()
{
    auto* arena = State::ArenaManager::Instance();
    if (arena == nullptr || arena->stage == nullptr)
    {
        return nullptr;
    }
    nlohmann::json out;
    out["stage"] = arena->stage->Id();
    out["open"] = OpenBattle() != nullptr;
    // The null test must stay first: it keeps the second call's result from being dereferenced
    // when no battle is shown.
    out["replaying"] = OpenBattle() != nullptr && OpenBattle()->animationOngoing;
    out["victoryMain"] = arena->VictoryMain();
    out["victorySide"] = arena->VictorySide();
    out["remainingTimer"] = arena->remainingTimer;
    if (const State::Hero* hero = arena->hero)
    {
        // A braced list in which each entry is a pair starting with a string becomes a JSON
        // object; an entry of any other shape would turn the whole list into an array.
        out["hero"] = {{"id", hero->Id()},
                       {"health", hero->healthCurrent},
                       {"healthNext", hero->healthNext},
                       {"healthMax", hero->HealthMax()},
                       {"stamina", hero->staminaCurrent},
                       {"staminaNext", hero->staminaNext},
                       {"staminaMax", hero->StaminaMax()}};
    }
    else
    {
        out["hero"] = nullptr;
    }
    out["weapons"] = nlohmann::json::array();
    for (const State::Weapon* weapon : arena->weapons)
    {
        if (weapon == nullptr)
        {
            // An empty slot is written as null instead of being skipped, so the position in the
            // array stays the weapon's slot.
            out["weapons"].push_back(nullptr);
            continue;
        }
        out["weapons"].push_back({{"id", weapon->Id()},
                                  {"color", std::string(Utility::EnumName(weapon->Color()))},
                                  {"mana", weapon->manaCurrent},
                                  {"manaNext", weapon->manaNext},
                                  {"manaMax", weapon->ManaMax()}});
    }
    out["enemies"] = nlohmann::json::array();
    for (size_t i = 0; i < arena->enemies.size(); ++i)
    {
        const auto& enemy = arena->enemies[i];
        if (!enemy)
        {
            out["enemies"].push_back(nullptr);
            continue;
        }
        nlohmann::json entry = {{"slot", i},
                                {"id", enemy->Id()},
                                {"color", std::string(Utility::EnumName(enemy->color))},
                                {"health", enemy->healthCurrent},
                                {"healthNext", enemy->healthNext},
                                {"healthMax", enemy->HealthMax()}};
        // The explicit json value gives both branches a common type. An enemy without a next
        // attack has a null wait, which differs from a wait of 0.
        entry["wait"] = enemy->nextAttack != nullptr ? nlohmann::json(enemy->nextAttack->waitCurrent) : nullptr;
        out["enemies"].push_back(entry);
    }
    out["queued"] = arena->enemyQueue.size();
    out["chain"] = nlohmann::json::array();
    for (const State::Cell* cell : arena->Grid().CurrentChain().Cells())
    {
        // Two numbers make an array [row, col], the same order as the R,C words of the chain
        // command. Only the current chain is listed, not the tentative one.
        out["chain"].push_back({cell->row, cell->col});
    }
    nlohmann::json grid = nlohmann::json::array();
    for (int row = 0; row < arena->Grid().Rows(); ++row)
    {
        nlohmann::json line = nlohmann::json::array();
        for (int col = 0; col < arena->Grid().Cols(); ++col)
        {
            const State::Cell* cell = arena->Grid().GetCell(row, col);
            // Pushed for every column, even without a cell or block, so grid[row][col] in the
            // output matches the position in the arena.
            line.push_back(cell != nullptr ? BlockText(cell->block) : "");
        }
        grid.push_back(line);
    }
    out["grid"] = grid;
    return out;
}

// Draws a chain through the grid view's own input; the answer of the `chain` command.
AutomationCommands::Result DrawChain(const std::vector<State::CellPos>& cells)
{
    auto* battle = OpenBattle();
    if (battle == nullptr || battle->grid == nullptr)
    {
        return AutomationCommands::Result{false, "no battle screen is open"};
    }
    // The driver's idle command waits on the same flag through the busy test below, so a script
    // can wait for the replay to end before it draws.
    if (battle->animationOngoing)
    {
        return AutomationCommands::Result{false, "a replay is running"};
    }
    if (!battle->grid->DrawChain(cells))
    {
        return AutomationCommands::Result{false, "a cell is outside the grid"};
    }
    // The grid may refuse single cells while drawing, so success is judged by length: four cells
    // asked and three chained answers "the grid took 3 of 4 cells". A partial chain is reported
    // here, not undone.
    const auto& chain = State::ArenaManager::Instance()->Grid().CurrentChain().Cells();
    if (chain.size() != cells.size())
    {
        return AutomationCommands::Result{false, "the grid took " + std::to_string(chain.size()) + " of " +
                                                     std::to_string(cells.size()) + " cells"};
    }
    return AutomationCommands::Result{};
}

} // namespace

// The lambdas capture no manager or window, so registering needs neither the arena nor the battle
// screen to exist.
void BattleAutomation::Register()
{
    AutomationCommands::Register(
        "chain",
        [](const std::vector<std::string>& words) -> std::variant<AutomationCommands::Step, std::string>
        {
            if (words.size() < 2)
            {
                return std::string("needs at least two cells R,C");
            }
            std::vector<State::CellPos> cells;
            for (const auto& word : words)
            {
                // All words are parsed before a step is made, so one bad word fails the command
                // with nothing drawn.
                auto cell = ParseCell(word);
                if (!cell)
                {
                    return "not a cell R,C: " + word;
                }
                cells.push_back(*cell);
            }
            // The chain is drawn on the first step and answered on the next, after a frame has drawn it,
            // so that a screenshot right after shows it.
            auto drawn = std::make_shared<std::optional<AutomationCommands::Result>>();
            // The step can be copied as a std::function and its captures are const, so the result
            // lives behind a shared pointer: every copy sees it, and the lambda can still write to
            // it.
            return AutomationCommands::Step(
                [cells, drawn]() -> std::optional<AutomationCommands::Result>
                {
                    // Filled from the second call on, which keeps the chain from being drawn
                    // twice. Failures take this path too and are also answered one call later.
                    if (*drawn)
                    {
                        return *drawn;
                    }
                    *drawn = DrawChain(cells);
                    return std::nullopt;
                });
        });
    // A test tool in place of the map: starts the battle of a stage by its id.
    AutomationCommands::Register(
        "attempt-stage",
        [](const std::vector<std::string>& words) -> std::variant<AutomationCommands::Step, std::string>
        {
            if (words.size() != 1)
            {
                return std::string("needs one stage id");
            }
            // Copied because the step runs after the handler has returned, when the words may be
            // gone.
            const std::string id = words[0];
            return AutomationCommands::Step(
                [id]() -> std::optional<AutomationCommands::Result>
                {
                    auto* stages = State::StageManager::Instance();
                    State::Stage* stage = stages != nullptr ? stages->Find(id) : nullptr;
                    if (stage == nullptr)
                    {
                        return AutomationCommands::Result{false, "no stage " + id};
                    }
                    // A battle that cannot start is refused as the player sees it (a popup); only a
                    // locked stage fails the command.
                    if (!stages->AttemptStage(*stage) && !stage->Unlocked())
                    {
                        return AutomationCommands::Result{false, "stage " + id + " is locked"};
                    }
                    // Also reached when an unlocked stage was refused, so success does not prove
                    // that a battle began; the snapshot's "open" and "stage" tell.
                    return AutomationCommands::Result{};
                });
        });
    // A hidden or missing battle screen counts as not busy.
    AutomationCommands::RegisterBusy("battle",
                                     []
                                     {
                                         auto* battle = OpenBattle();
                                         return battle != nullptr && battle->animationOngoing;
                                     });
    StateSnapshot::Register("battle", [] { return BattleState(); });
}

} // namespace Bootstrap
