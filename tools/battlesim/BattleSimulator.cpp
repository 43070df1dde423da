#include "tools/battlesim/BattleSimulator.h"

#include "game/battle/GridConstants.h"
#include "tools/battlesim/LogJson.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace Tools
{

using Json = nlohmann::ordered_json;
using namespace State;

// Hooks of a headless battle: templates from the resources, windows noted.
class BattleSimulator::Hooks final : public ResourceBattleHooks
{
public:
    std::vector<WindowType> windows;
    void OpenWindow(WindowType type) override { windows.push_back(type); }
};

namespace
{
template <typename T> const T* FindById(const std::vector<T>& rows, const std::string& id)
{
    for (const T& row : rows)
    {
        if (row.id == id)
        {
            return &row;
        }
    }
    return nullptr;
}

std::string CellText(const CellPos& cell)
{
    return std::to_string(cell.row) + "," + std::to_string(cell.col);
}

Json CellList(const std::vector<CellPos>& cells)
{
    Json list = Json::array();
    for (const CellPos& pos : cells)
    {
        list.push_back(LogJson::Cell(pos));
    }
    return list;
}
} // namespace

BattleSimulator::BattleSimulator(SimContent content)
    : content(std::move(content)), hooks(std::make_unique<Hooks>())
{
}

BattleSimulator::~BattleSimulator() = default;

bool BattleSimulator::Start(const std::string& stageId, std::string& error)
{
    const ParsedStage* stageRow = content.stages ? FindById(*content.stages, stageId) : nullptr;
    if (stageRow == nullptr)
    {
        error = "no stage \"" + stageId + "\" in the content";
        return false;
    }
    arena = std::make_unique<ArenaManager>(content.battle, *hooks);

    const ParsedHero* heroRow = nullptr;
    for (const std::string& id : content.startingHeroes)
    {
        if ((heroRow = FindById(*content.heroes, id)) != nullptr)
        {
            break;
        }
    }
    if (heroRow == nullptr && content.heroes != nullptr && !content.heroes->empty())
    {
        heroRow = &content.heroes->front();
    }
    if (heroRow == nullptr)
    {
        error = "the content has no hero";
        return false;
    }
    heroRoster.heroes.push_back({heroRow->id, 1});
    heroes.push_back(std::make_unique<Hero>(*heroRow, heroRoster, 0));
    arena->hero = heroes.back().get();

    // The starting weapons first, then the first weapon of each colour still missing.
    std::vector<const ParsedWeapon*> chosen;
    auto take = [&](const ParsedWeapon* row)
    {
        if (row == nullptr || chosen.size() >= 4)
        {
            return;
        }
        for (const ParsedWeapon* other : chosen)
        {
            if (other->type == row->type)
            {
                return;
            }
        }
        chosen.push_back(row);
    };
    for (const std::string& id : content.startingWeapons)
    {
        take(FindById(*content.weapons, id));
    }
    for (const ParsedWeapon& row : *content.weapons)
    {
        take(&row);
    }
    if (chosen.size() < 4)
    {
        error = "the content has fewer than four weapon colours";
        return false;
    }
    for (size_t i = 0; i < chosen.size(); ++i)
    {
        weaponRoster.weapons.push_back({chosen[i]->id, 1});
        weapons.push_back(std::make_unique<Weapon>(*chosen[i], weaponRoster, i));
        arena->weapons[i] = weapons.back().get();
    }

    stageRoster.stages.emplace_back();
    stageRoster.stages.back().id = stageRow->id;
    stage = std::make_unique<Stage>(*stageRow, stageRoster, 0, nullptr);
    try
    {
        arena->AttemptStage(*stage);
    }
    catch (const std::exception& failure)
    {
        error = failure.what();
        return false;
    }
    Json extra = Json::object();
    extra["stage"] = stageId;
    extra["hero"] = arena->hero->Id();
    Json loadout = Json::array();
    for (const Weapon* weapon : arena->weapons)
    {
        loadout.push_back(weapon->Id());
    }
    extra["weapons"] = loadout;
    Record("start", extra);
    return true;
}

void BattleSimulator::Record(const std::string& kind, Json extra)
{
    if (!recording)
    {
        return;
    }
    Json step = Json::object();
    step["step"] = kind;
    for (auto& [key, value] : extra.items())
    {
        step[key] = value;
    }
    step["records"] = LogJson::Records(arena->actionLogs);
    step["state"] = StateJson();
    step["grid"] = LogJson::Grid(arena->Grid());
    steps.push_back(std::move(step));
}

Json BattleSimulator::StateJson() const
{
    Json state = Json::object();
    if (const Hero* hero = arena->hero)
    {
        state["hero"] = {{"health", hero->healthCurrent}, {"stamina", hero->staminaCurrent}};
    }
    Json mana = Json::array();
    for (const Weapon* weapon : arena->weapons)
    {
        mana.push_back(weapon != nullptr ? Json{{"mana", weapon->manaCurrent}, {"manaMax", weapon->ManaMax()}}
                                         : Json());
    }
    state["weapons"] = std::move(mana);
    Json enemies = Json::array();
    for (const auto& enemy : arena->enemies)
    {
        if (!enemy)
        {
            enemies.push_back(nullptr);
            continue;
        }
        enemies.push_back(
            {{"id", enemy->Id()},
             {"health", enemy->healthCurrent},
             {"wait", enemy->nextAttack != nullptr ? Json(enemy->nextAttack->waitCurrent) : Json()}});
    }
    state["enemies"] = std::move(enemies);
    return state;
}

std::string BattleSimulator::RefusalText(const std::vector<CellPos>& cells) const
{
    const size_t at = std::min(refusedAt, cells.size() - 1);
    const std::string cell = CellText(cells[at]);
    switch (refusal)
    {
    case ChainRefusal::NoCell:
        return "there is no cell " + cell;
    case ChainRefusal::InChain:
        return cell + " is in the chain already";
    case ChainRefusal::Frozen:
        return cell + " is frozen";
    case ChainRefusal::NotNeighbour:
        return cell + " is not a neighbour of " + CellText(cells[at - (at > 0 ? 1 : 0)]);
    case ChainRefusal::NoLaneLeft:
        return cell + " starts another colour, and the stage has " +
               std::to_string(arena->ChainMaxAttacks()) +
               (arena->ChainMaxAttacks() == 1 ? " lane" : " lanes") + " for the chain's colours";
    case ChainRefusal::RockFirst:
        return cell + " is a rock, which needs " + std::to_string(content.battle.blocks->rock) +
               " blocks before it in its segment";
    case ChainRefusal::NoStamina:
        return cell + " costs more stamina than the hero's " + std::to_string(arena->ChainStaminaCurrent());
    case ChainRefusal::None:
        break;
    }
    return cell + " is refused";
}

bool BattleSimulator::Draw(const std::vector<CellPos>& cells)
{
    GridManager& grid = arena->Grid();
    grid.ResetChain(true);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        Cell* cell = grid.GetCell(cells[i].row, cells[i].col);
        const bool taken = i == 0 ? grid.TryStartCell(cell) : grid.TryChainCell(cell);
        if (!taken)
        {
            refusal = grid.LastRefusal();
            refusedAt = i;
            grid.StopChain();
            return false;
        }
    }
    grid.StopChain();
    return true;
}

bool BattleSimulator::Turn(const std::vector<CellPos>& chain)
{
    arena->PerformTurn();
    ++turns;
    Json extra = Json::object();
    extra["turn"] = turns;
    extra["chain"] = CellList(chain);
    Record("turn", extra);
    for (const auto& record : arena->actionLogs)
    {
        if (auto* window = dynamic_cast<const LogWindow*>(record.get()))
        {
            end = window->windowType == WindowType::Revive ? "revive" : "summary";
        }
    }
    return Ended();
}

bool BattleSimulator::FireFullWeapons()
{
    for (int32_t slot = 0; slot < 4 && !Ended(); ++slot)
    {
        Weapon* weapon = arena->weapons[slot];
        if (weapon == nullptr || weapon->manaCurrent < weapon->ManaMax())
        {
            continue;
        }
        hooks->windows.clear();
        arena->UseWeapon(slot);
        Json extra = Json::object();
        extra["slot"] = slot;
        extra["ability"] = weapon->AbilityMain();
        Record("weapon", extra);
        if (std::find(hooks->windows.begin(), hooks->windows.end(), WindowType::Summary) !=
            hooks->windows.end())
        {
            end = "summary";
        }
    }
    return Ended();
}

bool BattleSimulator::PlayChains(std::istream& lines, int32_t maxTurns, std::string& error)
{
    std::string line;
    int lineNumber = 0;
    while (!Ended() && turns < maxTurns && std::getline(lines, line))
    {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "weapon")
        {
            int slot = -1;
            std::string rest;
            if (!(words >> slot) || (words >> rest) || slot < 0 || slot > 3)
            {
                error = "line " + std::to_string(lineNumber) + ": \"weapon N\" needs a slot from 0 to 3";
                return false;
            }
            const Weapon* weapon = arena->weapons[static_cast<size_t>(slot)];
            if (weapon == nullptr)
            {
                error = "line " + std::to_string(lineNumber) + ": weapon slot " + std::to_string(slot) +
                        " is empty";
                return false;
            }
            if (weapon->manaCurrent < weapon->ManaMax())
            {
                error = "line " + std::to_string(lineNumber) + ": weapon " + std::to_string(slot) +
                        " is not full (mana " + std::to_string(weapon->manaCurrent) + " of " +
                        std::to_string(weapon->ManaMax()) + ")";
                return false;
            }
            hooks->windows.clear();
            arena->UseWeapon(slot);
            Json extra = Json::object();
            extra["slot"] = slot;
            Record("weapon", extra);
            if (std::find(hooks->windows.begin(), hooks->windows.end(), WindowType::Summary) !=
                hooks->windows.end())
            {
                end = "summary";
            }
            continue;
        }
        std::vector<CellPos> chain;
        std::istringstream cells(line);
        std::string token;
        while (cells >> token)
        {
            CellPos pos;
            char comma = 0;
            std::istringstream parts(token);
            if (!(parts >> pos.row >> comma >> pos.col) || comma != ',' || parts.rdbuf()->in_avail() != 0)
            {
                error = "line " + std::to_string(lineNumber) + ": \"" + token + "\" is not a cell row,col";
                return false;
            }
            chain.push_back(pos);
        }
        if (!chain.empty() && !Draw(chain))
        {
            error =
                "line " + std::to_string(lineNumber) + ": the grid refuses the chain: " + RefusalText(chain);
            return false;
        }
        Turn(chain);
    }
    if (!Ended())
    {
        end = turns >= maxTurns ? "max_turns" : "chains_end";
    }
    return true;
}

double BattleSimulator::Score() const
{
    double score = 0;
    for (const auto& enemy : arena->enemies)
    {
        if (!enemy)
        {
            continue;
        }
        const int32_t dealt = std::min(enemy->healthCurrent, enemy->healthCurrent - enemy->healthNext);
        score += std::max(0, dealt);
        if (enemy->healthNext <= 0)
        {
            score += 40;
        }
    }
    const Hero& hero = *arena->hero;
    score += 1.5 * (hero.healthNext - hero.healthCurrent);
    for (const Weapon* weapon : arena->weapons)
    {
        score += 0.5 * std::min(weapon->manaNext - weapon->manaCurrent,
                                std::max(0, weapon->ManaMax() - weapon->manaCurrent));
    }
    score -= 0.25 * (hero.staminaCurrent - hero.staminaNext);
    return score;
}

std::vector<CellPos> BattleSimulator::FindChainInOrder(int32_t maxNodes, int32_t maxLength)
{
    GridManager& grid = arena->Grid();
    grid.ResetChain(true);
    const double passScore = Score();
    double bestScore = passScore;
    std::vector<CellPos> best;
    std::vector<CellPos> path;
    int32_t nodes = 0;

    // Depth-first over neighbours; every chain change recomputes the preview, which is scored.
    auto search = [&](auto&& self, Cell* top) -> void
    {
        for (const auto& [dr, dc] : GridConstants::Directions)
        {
            if (nodes >= maxNodes || static_cast<int32_t>(path.size()) >= maxLength)
            {
                return;
            }
            Cell* next = grid.GetCell(top->row + dr, top->col + dc);
            if (next == nullptr || grid.GetChainIndex(next) != 0 || !grid.TryChainCell(next))
            {
                continue;
            }
            ++nodes;
            path.push_back(next->Pos());
            const double score = Score();
            if (score > bestScore)
            {
                bestScore = score;
                best = path;
            }
            self(self, next);
            grid.TryChainCell(top);
            path.pop_back();
        }
    };
    for (Cell* start : grid.GetCells())
    {
        if (nodes >= maxNodes)
        {
            break;
        }
        grid.ResetChain(true);
        if (!grid.TryStartCell(start))
        {
            continue;
        }
        path.assign(1, start->Pos());
        search(search, start);
    }
    grid.ResetChain(true);
    return best;
}

std::vector<CellPos> BattleSimulator::FindChain(int32_t maxNodes, int32_t maxLength)
{
    GridManager& grid = arena->Grid();
    grid.ResetChain(true);
    double bestScore = Score();
    std::vector<CellPos> best;
    std::vector<Cell*> path;
    const std::vector<Cell*>& cells = grid.GetCells();
    auto colorOf = [](const Cell* cell) { return cell->block ? cell->block->color : BlockColor::Colorless; };
    auto indexOf = [&](const Cell* cell) { return static_cast<size_t>(cell->row * grid.Cols() + cell->col); };

    // The neighbours of each cell that may follow it, those of its own colour first: they
    // lengthen the segment instead of starting another.
    std::vector<std::array<Cell*, 8>> followers(cells.size());
    std::vector<uint8_t> followerCount(cells.size(), 0);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        for (const bool sameColor : {true, false})
        {
            for (const auto& [dr, dc] : GridConstants::Directions)
            {
                Cell* next = grid.GetCell(cells[i]->row + dr, cells[i]->col + dc);
                if (next != nullptr && (colorOf(next) == colorOf(cells[i])) == sameColor &&
                    !(next->block && next->block->status == BlockStatus::Freeze))
                {
                    followers[i][followerCount[i]++] = next;
                }
            }
        }
    }
    std::vector<uint8_t> inChain(cells.size(), 0);
    const int32_t blockCost = std::max(0, content.battle.Constants().blockStaminaCost);
    const int32_t stamina = arena->ChainStaminaCurrent();
    const int32_t maxAttacks = arena->ChainMaxAttacks();
    int32_t nodes = 0;
    int32_t limit = 0;
    // The best score of the chains from the start cell being searched.
    double startBest = 0;

    // The chains are tried on a chain of the search's own, with the grid's rules, and previewed
    // as if each were the pending one; the grid's chain is drawn only with the one chosen.
    Chain chain(content.battle, *arena);
    auto search = [&](auto&& self, Cell* top) -> void
    {
        const size_t at = indexOf(top);
        for (uint8_t k = 0; k < followerCount[at]; ++k)
        {
            if (nodes >= limit || static_cast<int32_t>(path.size()) >= maxLength)
            {
                return;
            }
            Cell* next = followers[at][k];
            if (inChain[indexOf(next)] != 0)
            {
                continue;
            }
            // Cells the chain would refuse for want of a segment or of stamina are not tried.
            const BlockColor nextColor = colorOf(next);
            const BlockColor segmentColor = chain.attacks.back()->color;
            if (static_cast<int32_t>(chain.attacks.size()) >= maxAttacks &&
                segmentColor != BlockColor::Colorless && nextColor != BlockColor::Colorless &&
                nextColor != segmentColor)
            {
                continue;
            }
            const bool givesStamina = next->block && next->block->status == BlockStatus::Stamina &&
                                      nextColor == BlockColor::Colorless;
            if (!givesStamina && chain.stamina + blockCost > stamina)
            {
                continue;
            }
            if (!chain.TryExtend(next))
            {
                continue;
            }
            ++nodes;
            inChain[indexOf(next)] = 1;
            path.push_back(next);
            arena->PrepareTurn(chain);
            const double score = Score();
            startBest = std::max(startBest, score);
            if (score > bestScore)
            {
                bestScore = score;
                best.clear();
                for (const Cell* cell : path)
                {
                    best.push_back(cell->Pos());
                }
            }
            self(self, next);
            chain.TryShorten(top);
            path.pop_back();
            inChain[indexOf(next)] = 0;
        }
    };

    // First a third of the nodes, an equal share for every start cell in grid order (what one
    // leaves unused passes to the next), which tells the start cells' best chains; then the rest
    // in equal shares for the few start cells whose chains scored best, searched deeper.
    constexpr int32_t focusedStarts = 5;
    const int32_t surveyNodes = maxNodes / 3;
    std::vector<std::pair<double, size_t>> starts;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        limit = static_cast<int32_t>(static_cast<int64_t>(surveyNodes) * static_cast<int64_t>(i + 1) /
                                     static_cast<int64_t>(cells.size()));
        chain.Clear(false);
        if (!chain.TryExtend(cells[i]))
        {
            continue;
        }
        path.assign(1, cells[i]);
        inChain[i] = 1;
        startBest = -std::numeric_limits<double>::infinity();
        search(search, cells[i]);
        inChain[i] = 0;
        starts.emplace_back(startBest, i);
    }
    std::stable_sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    starts.resize(std::min(starts.size(), static_cast<size_t>(focusedStarts)));
    const int32_t share = starts.empty() ? 0 : (maxNodes - nodes) / static_cast<int32_t>(starts.size());
    for (const auto& [score, i] : starts)
    {
        nodes = 0;
        limit = share;
        chain.Clear(false);
        chain.TryExtend(cells[i]);
        path.assign(1, cells[i]);
        inChain[i] = 1;
        search(search, cells[i]);
        inChain[i] = 0;
    }
    arena->PrepareTurn();
    return best;
}

void BattleSimulator::PlayAuto(int32_t maxTurns)
{
    while (!Ended() && turns < maxTurns)
    {
        if (FireFullWeapons())
        {
            break;
        }
        const std::vector<CellPos> chain = referenceSearch ? FindChainInOrder() : FindChain();
        if (!chain.empty())
        {
            Draw(chain);
        }
        Turn(chain);
    }
    if (!Ended())
    {
        end = "max_turns";
    }
}

SimOutcome BattleSimulator::Outcome() const
{
    SimOutcome outcome;
    outcome.victoryMain = end == "summary" && arena->VictoryMain();
    outcome.victorySide = end == "summary" && arena->VictorySide();
    outcome.turns = turns;
    outcome.heroHealth = arena->hero ? arena->hero->healthCurrent : 0;
    outcome.end = end;
    return outcome;
}

Json BattleSimulator::Result() const
{
    Json result = Json::object();
    result["steps"] = steps;
    const SimOutcome outcome = Outcome();
    Json out = Json::object();
    out["end"] = outcome.end;
    out["victoryMain"] = outcome.victoryMain;
    out["victorySide"] = outcome.victorySide;
    out["turns"] = outcome.turns;
    out["heroHealth"] = outcome.heroHealth;
    result["outcome"] = out;
    return result;
}

} // namespace Tools
