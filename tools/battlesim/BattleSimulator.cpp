/*
 * Plays battles without a screen, from written chains or from chains it finds itself, and records
 * each step as JSON. Start builds hero, weapons and stage for a new arena; PlayChains and PlayAuto
 * then repeat drawing a chain and performing the turn until the battle ends or the turn limit is
 * reached. The faster search works on ChainSearch, a copy of the arena's numbers with the grid's
 * chain rules, so trying chains does not touch the grid. That copy must give the same results as
 * the grid and arena, and a rule changed there has to change here too.
 */
#include "tools/battlesim/BattleSimulator.h"

#include "game/battle/ArenaConstants.h"
#include "game/battle/GridConstants.h"
#include "game/content/tables/ContentBounds.h"
#include "tools/battlesim/LogJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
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
    // Collects windows until it is cleared. The code that fires a weapon clears it first and
    // afterwards looks for Summary, which tells that the shot ended the battle.
    std::vector<WindowType> windows;
    void OpenWindow(WindowType type) override { windows.push_back(type); }
};

namespace
{
// Returns the first row with the id, or null. The pointer leads into the vector and holds only
// while the vector is not changed.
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

// Gives the "row,col" form that PlayChains reads, so a cell named in an error can be found in the
// chain file.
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

// The search's own chains and previews: what each cell of a chain changes, kept in small values
// that a longer chain copies and changes, with the grid's rules for which cell may follow.
class ChainSearch
{
public:
    // These bounds size the fixed arrays below, which keeps a chain cheap to copy. A grid or lane
    // count beyond the content bounds would write past them.
    static constexpr int32_t MaxLanes = Content::Bounds::maxLanes;
    static constexpr int32_t MaxCells = Content::Bounds::maxGridSide * Content::Bounds::maxGridSide;

    // One segment: its colour, its cells per kind, and what they make of it.
    struct Segment
    {
        // 0 means no colour yet: the segment has only colourless cells and takes the colour of the
        // first coloured one that joins.
        int16_t color = 0;
        int16_t count = 0;
        int16_t rocks = 0;
        int16_t staminas = 0;
        int16_t multis = 0;
        int16_t boosts = 0;
        int16_t manas = 0;
        int16_t thorns = 0;
        float multiplier = 1.0f;
        int32_t mana = 0;
    };

    // A chain as the search grows it.
    struct Top
    {
        std::array<Segment, MaxLanes> segments{};
        // One bit per cell. A side of 12 would give 144 cells, which need (144 + 63) / 64 = 3
        // words.
        std::array<uint64_t, (MaxCells + 63) / 64> cells{};
        int32_t segmentCount = 0;
        // Stamina the whole chain costs so far. It can fall again when a colourless stamina block
        // gives some back.
        int32_t stamina = 0;
        int32_t last = -1;
        int32_t length = 0;

        // Cell 70, for example, is bit 6 of word 1: 70 >> 6 is 1 and 70 & 63 is 6.
        bool Holds(int32_t cell) const { return (cells[cell >> 6] >> (cell & 63) & 1u) != 0; }
        bool SameCells(const Top& other) const { return last == other.last && cells == other.cells; }
    };

    // The values the preview shows for a chain.
    struct Result
    {
        int32_t heroHealth = 0;
        int32_t heroStamina = 0;
        // Only the arena's slots are written.
        std::array<int32_t, MaxLanes * Content::Bounds::maxLaneSlots> enemyHealth;
        std::array<int32_t, 4> mana;
    };

    // Copies what the search needs out of the arena and keeps no pointer to it. The object
    // therefore shows the battle at this moment and has to be built anew after a turn or a fired
    // weapon.
    ChainSearch(const ArenaManager& arena, const BattleContent& content)
    {
        const GridManager& grid = arena.Grid();
        const ParsedBlocks& blocks = content.Blocks();
        const auto& constants = content.Constants();
        cols = grid.Cols();
        // kinds is indexed by IndexOf, so it relies on GetCells listing the grid row by row. A
        // cell without a block stays in the list with colour 0 and no status, which keeps the
        // later indices right.
        for (const Cell* cell : grid.GetCells())
        {
            CellKind kind;
            kind.row = cell->row;
            kind.col = cell->col;
            if (cell->block)
            {
                kind.color = static_cast<int16_t>(cell->block->color);
                kind.status = cell->block->status;
            }
            kinds.push_back(kind);
        }
        rockNeed = blocks.rock;
        drainCost = blocks.drain;
        staminaGift = blocks.stamina;
        boost = blocks.boost;
        multi = blocks.multi;
        manaBonus = blocks.mana;
        thornsDamage = blocks.thorns;
        blockCost = constants.blockStaminaCost;
        jumpBase = constants.jumpStaminaCost;
        jumpGrowth = constants.jumpStaminaIncrement;
        blockMana = constants.blockMana;
        blockMultiplier = constants.blockMultiplier;
        maxAttacks = arena.ChainMaxAttacks();

        const Hero& hero = *arena.hero;
        healthCurrent = hero.healthCurrent;
        healthMax = hero.HealthMax();
        staminaCurrent = hero.staminaCurrent;
        staminaMax = hero.StaminaMax();
        passive = hero.PassivePower();
        brosk = hero.Id() == BattleIds::Brosk;

        for (size_t slot = 0; slot < arena.weapons.size(); ++slot)
        {
            const Weapon* weapon = arena.weapons[slot];
            if (weapon == nullptr)
            {
                // An empty slot gets no entry, and Preview leaves its mana at 0.
                continue;
            }
            weaponSlots.push_back({static_cast<int32_t>(slot), static_cast<int32_t>(weapon->Color()),
                                   weapon->manaCurrent, weapon->ManaMax()});
        }
        // The first weapon of a colour sets the damage of that colour; a colour without a weapon
        // keeps 0. Colour 0 is left out because it stands for no colour.
        for (int32_t color = 1; color < Colors; ++color)
        {
            for (const Weapon* weapon : arena.weapons)
            {
                if (weapon != nullptr && static_cast<int32_t>(weapon->Color()) == color)
                {
                    weaponDamage[color] = weapon->Damage();
                    break;
                }
            }
        }

        // The lanes of all slots are needed and not just those of living enemies, because Preview
        // also looks up the slot an enemy moves up to.
        const auto slots = static_cast<int32_t>(arena.enemies.size());
        for (int32_t i = 0; i < slots; ++i)
        {
            slotLane.push_back(arena.EnemyToAttackIndex(i));
        }
        for (int32_t i = 0; i < slots; ++i)
        {
            const Enemy* enemy = arena.enemies[i].get();
            Foe foe;
            // Empty slots get an entry too, so an index into foes is also the arena's slot.
            foe.present = enemy != nullptr;
            if (enemy != nullptr)
            {
                foe.lane = slotLane[i];
                foe.health = enemy->healthCurrent;
                foe.moved = enemy->moved;
                foe.meleeWait = enemy->melee.waitCurrent;
                foe.rangedWait = enemy->ranged.waitCurrent;
                // Waits and damage are read once here, so that Preview needs no calls into the
                // arena. An enemy without this kind of attack deals 0.
                foe.meleeDamage = enemy->melee.content ? enemy->melee.Damage(hero.Id(), passive) : 0;
                foe.rangedDamage = enemy->ranged.content ? enemy->ranged.Damage(hero.Id(), passive) : 0;
                for (int32_t color = 1; color < Colors; ++color)
                {
                    const int32_t exponent =
                        ArenaConstants::ColorMultiplier(static_cast<BlockColor>(color), enemy->color);
                    // The factor depends only on the two colours, so it is worked out ahead for
                    // each colour a segment may have.
                    foe.factor[color] = ArenaConstants::Effectiveness(constants.weaknessMultiplier, exponent);
                }
            }
            foes.push_back(foe);
        }
    }

    int32_t CellCount() const { return static_cast<int32_t>(kinds.size()); }
    // Makes no range check: a column outside the grid would give the index of another cell.
    // Callers with free coordinates ask GetCell first.
    int32_t IndexOf(int32_t row, int32_t col) const { return row * cols + col; }
    bool Frozen(int32_t cell) const { return kinds[cell].status == BlockStatus::Freeze; }
    int32_t ColorOf(int32_t cell) const { return kinds[cell].color; }
    CellPos PosOf(int32_t cell) const { return {kinds[cell].row, kinds[cell].col}; }

    // The chain grown by the cell (a neighbour of its last cell, not in it), as Chain::Extend
    // grows it; false when the grid would refuse the cell.
    bool Extend(const Top& from, int32_t cell, Top& to) const
    {
        const CellKind& kind = kinds[cell];
        if (kind.status == BlockStatus::Freeze)
        {
            return false;
        }
        bool newSegment = true;
        if (from.segmentCount > 0)
        {
            const int32_t color = from.segments[from.segmentCount - 1].color;
            // Colourless cells join whatever stands before them. With colours 0, 2, 0, 3 the first
            // three cells form one segment of colour 2, and the 3 opens the second.
            newSegment = !(color == 0 || kind.color == 0 || kind.color == color);
            // Each segment needs a lane to attack, so a new one is refused when the lanes are used
            // up.
            if (newSegment && from.segmentCount >= maxAttacks)
            {
                return false;
            }
        }
        int32_t cost = blockCost;
        if (kind.status == BlockStatus::Drain)
        {
            cost += drainCost;
        }
        if (kind.status == BlockStatus::Stamina && kind.color == 0)
        {
            // A colourless stamina block replaces the cost by a gift, cut so that stamina does not
            // pass its maximum. With 10 of 12 stamina, 1 already spent and a gift of 5, the cost
            // is max(-5, 10 - 12 - 1) = -3, which brings the hero from 9 to 12.
            cost = std::max(-staminaGift, staminaCurrent - staminaMax - from.stamina);
        }
        if (newSegment && from.segmentCount > 0)
        {
            // The first segment opens without this charge, and later ones cost more each time.
            // With a base of 2 and a growth of 1 the second costs 2 extra and the third 3.
            cost += jumpBase + jumpGrowth * (from.segmentCount - 1);
        }
        // Spending the last point is allowed; only a chain that costs more than the hero has is
        // refused.
        if (staminaCurrent < from.stamina + cost)
        {
            return false;
        }
        // Index of the segment the cell goes to: the next free one, or the last one when the cell
        // joins it.
        const int32_t at = newSegment ? from.segmentCount : from.segmentCount - 1;
        // Counts the cells already in the rock's own segment, whatever their kind. A rock that
        // opens a segment has none before it.
        if (kind.status == BlockStatus::Rock && (newSegment ? 0 : from.segments[at].count) < rockNeed)
        {
            return false;
        }
        // The refusals all lie above this line, so `to` is untouched when the method returns
        // false.
        to = from;
        Segment& segment = to.segments[at];
        if (newSegment)
        {
            segment = Segment{};
            to.segmentCount = at + 1;
        }
        ++segment.count;
        // A colourless cell must not wipe out the colour the segment already has.
        if (kind.color != 0)
        {
            segment.color = kind.color;
        }
        switch (kind.status)
        {
        case BlockStatus::Rock:
            ++segment.rocks;
            break;
        case BlockStatus::Stamina:
            ++segment.staminas;
            break;
        case BlockStatus::Multi:
            ++segment.multis;
            break;
        case BlockStatus::Boost:
            ++segment.boosts;
            break;
        case BlockStatus::Mana:
            ++segment.manas;
            break;
        case BlockStatus::Thorns:
            ++segment.thorns;
            break;
        default:
            break;
        }
        // Single precision in the order of Attack::Multiplier.
        const int32_t plain = segment.count - 1 - segment.rocks - segment.staminas;
        // The first cell adds nothing, nor do rocks and stamina blocks. Four cells with one rock
        // leave 2 plain ones; with a block multiplier of 0.5 that makes 2.0, and one multi block
        // worth 1 raises it to 3.0.
        const float base = blockMultiplier * static_cast<float>(plain) + 1.0f;
        segment.multiplier = base + static_cast<float>(segment.multis * multi);
        // Rocks count for length but give no mana; mana blocks add their bonus on top of the
        // ordinary share.
        segment.mana = blockMana * (segment.count - segment.rocks) + segment.manas * manaBonus;
        to.stamina = from.stamina + cost;
        to.cells[cell >> 6] |= uint64_t{1} << (cell & 63);
        to.last = cell;
        to.length = from.length + 1;
        return true;
    }

    // The preview of the chain, as ArenaManager::PrepareTurn computes it.
    void Preview(const Top& top, Result& result) const
    {
        // Follows one turn in order: the chain's hits with their healing, the enemies' attacks,
        // then thorns. Healing is limited by the health before any damage, so moving a later step
        // forward would change the result.
        int32_t hero = healthCurrent;
        const auto slots = static_cast<int32_t>(foes.size());
        for (int32_t i = 0; i < slots; ++i)
        {
            const Foe& foe = foes[i];
            if (!foe.present)
            {
                result.enemyHealth[i] = 0;
                continue;
            }
            int32_t next = foe.health;
            // An enemy is hit only when its lane has a segment with a colour; a segment of
            // colourless cells alone deals no damage.
            if (foe.lane >= 0 && foe.lane < top.segmentCount && top.segments[foe.lane].color != 0)
            {
                next -= Damage(top.segments[foe.lane], foe);
                if (brosk && next < 0)
                {
                    const int32_t room = healthMax - hero;
                    if (room > 0)
                    {
                        // Damage beyond an enemy's health heals this hero, up to the passive power
                        // and the room left. 5 health hit for 9 leaves 4 over; with a passive of 3
                        // and enough room the hero gains 3. The room is taken anew for each enemy,
                        // as earlier healing uses it up.
                        hero += std::min({-next, passive, room});
                    }
                }
            }
            result.enemyHealth[i] = next;
        }
        // Counts the slots up to here that are empty or fall to this chain. The enemies behind
        // move up by that many: with slots 0 and 2 cleared, the enemy of slot 3 acts from slot 1.
        int32_t ahead = 0;
        for (int32_t i = 0; i < slots; ++i)
        {
            const Foe& foe = foes[i];
            if (!foe.present || result.enemyHealth[i] <= 0)
            {
                ++ahead;
                continue;
            }
            const int32_t lane = slotLane[i - ahead];
            // An enemy that has moved already, or that only now comes from behind into lane 0 or
            // 1, does not attack in this turn.
            if (foe.moved || (lane <= 1 && foe.lane > 1))
            {
                continue;
            }
            // Lanes 0 and 1 use the melee attack and those behind the ranged one, each with its
            // own wait; an attack comes only at a wait of 0.
            if ((lane <= 1 ? foe.meleeWait : foe.rangedWait) == 0)
            {
                hero -= lane <= 1 ? foe.meleeDamage : foe.rangedDamage;
            }
        }
        result.mana.fill(0);
        for (const WeaponSlot& weapon : weaponSlots)
        {
            int32_t mana = weapon.mana;
            for (int32_t s = 0; s < top.segmentCount; ++s)
            {
                if (top.segments[s].color == weapon.color)
                {
                    // Two segments of one colour both feed the weapon. The sum is not cut at the
                    // weapon's maximum; Score does that where it matters.
                    mana += top.segments[s].mana;
                }
            }
            result.mana[weapon.slot] = mana;
        }
        for (int32_t s = 0; s < top.segmentCount; ++s)
        {
            hero -= top.segments[s].thorns * thornsDamage;
        }
        result.heroHealth = hero;
        // Health may come out below zero here, which Score reads as the hero falling; stamina is
        // held to its maximum.
        result.heroStamina = std::min(staminaCurrent - top.stamina, staminaMax);
    }

    // How good the chain's turn looks: as BattleSimulator::Score, with the hero's health weighed
    // double, more for a weapon the chain fills (it fires before the next chain), stamina spent
    // weighed as the chains it would pay for later (more so when little is left), and far less for
    // a chain after which the hero falls.
    double Score(const Top& top) const
    {
        Result result;
        Preview(top, result);
        double score = 0;
        for (size_t i = 0; i < foes.size(); ++i)
        {
            const Foe& foe = foes[i];
            if (!foe.present)
            {
                continue;
            }
            const int32_t next = result.enemyHealth[i];
            // Damage beyond the enemy's health earns nothing: 5 health hit for 9 counts as min(5,
            // 9) = 5.
            score += std::max(0, std::min(foe.health, foe.health - next));
            if (next <= 0)
            {
                score += 40;
            }
        }
        score += HealthWeight * (result.heroHealth - healthCurrent);
        for (const WeaponSlot& weapon : weaponSlots)
        {
            // Mana counts only until the weapon is full. At 6 of 8 a gain of 5 scores 0.5 * 2 = 1,
            // and a weapon that was full before scores 0.
            score += 0.5 * std::min(result.mana[weapon.slot] - weapon.mana, std::max(0, weapon.manaMax - weapon.mana));
            if (weapon.mana < weapon.manaMax && result.mana[weapon.slot] >= weapon.manaMax)
            {
                score += WeaponFilled;
            }
        }
        // Each point of stamina spent weighs more the less of it the hero keeps.
        const double staminaMissing =
            std::max(0.0, 1.0 - static_cast<double>(result.heroStamina) / static_cast<double>(std::max(1, staminaMax)));
        // With 4 of 10 stamina left, 0.6 is missing and each point spent costs 0.75 + 0.75 * 0.6 =
        // 1.2. A chain that ends with more stamina than before gains score here.
        score -= (StaminaWeight + StaminaScarcity * staminaMissing) * (staminaCurrent - result.heroStamina);
        if (result.heroHealth <= 0)
        {
            score -= HeroFalls;
        }
        return score;
    }

private:
    // Size of the tables indexed by colour number, with 0 for no colour. The loops over real
    // colours therefore start at 1.
    static constexpr int32_t Colors = 7;
    static constexpr double HealthWeight = 3;
    static constexpr double WeaponFilled = 30;
    static constexpr double StaminaWeight = 0.75;
    static constexpr double StaminaScarcity = 0.75;
    static constexpr double HeroFalls = 200;

    struct CellKind
    {
        int32_t row = 0;
        int32_t col = 0;
        int16_t color = 0;
        BlockStatus status = BlockStatus::None;
    };
    struct Foe
    {
        bool present = false;
        bool moved = false;
        // -1 is what an empty slot keeps; Preview skips those before it uses the lane.
        int32_t lane = -1;
        int32_t health = 0;
        int32_t meleeWait = 0;
        int32_t rangedWait = 0;
        int32_t meleeDamage = 0;
        int32_t rangedDamage = 0;
        std::array<float, Colors> factor{};
    };
    struct WeaponSlot
    {
        int32_t slot = 0;
        int32_t color = 0;
        int32_t mana = 0;
        int32_t manaMax = 0;
    };

    // As ArenaManager::GetAttackDamage: multiplier times base first, then the colour factor.
    int32_t Damage(const Segment& segment, const Foe& foe) const
    {
        const int32_t base = weaponDamage[segment.color] + segment.boosts * boost;
        float damage = segment.multiplier * static_cast<float>(base);
        damage = damage * foe.factor[segment.color];
        // Rounds down once, at the end. A multiplier of 1.5, a base of 7 and a factor of 2 give
        // 10.5 and then 21; rounding in between would give 20.
        const float floored = std::floor(damage);
        // Written as a negation so that a value that is not a number also ends as 0 and never
        // reaches the cast.
        if (!(floored > 0.0f))
        {
            return 0;
        }
        // Converting a float beyond the integer range is undefined. The largest int32_t becomes
        // 2147483648 as a float, so the comparison has to include equality.
        if (floored >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        {
            return std::numeric_limits<int32_t>::max();
        }
        return static_cast<int32_t>(floored);
    }

    int32_t cols = 0;
    std::vector<CellKind> kinds;
    std::vector<int32_t> slotLane;
    std::vector<Foe> foes;
    std::vector<WeaponSlot> weaponSlots;
    std::array<int32_t, Colors> weaponDamage{};
    int32_t rockNeed = 0;
    int32_t drainCost = 0;
    int32_t staminaGift = 0;
    int32_t boost = 0;
    int32_t multi = 0;
    int32_t manaBonus = 0;
    int32_t thornsDamage = 0;
    int32_t blockCost = 0;
    int32_t jumpBase = 0;
    int32_t jumpGrowth = 0;
    int32_t blockMana = 0;
    float blockMultiplier = 0;
    int32_t maxAttacks = 1;
    int32_t healthCurrent = 0;
    int32_t healthMax = 0;
    int32_t staminaCurrent = 0;
    int32_t staminaMax = 0;
    int32_t passive = 0;
    bool brosk = false;
};

} // namespace

// The hooks exist before any arena does, because Start hands each arena a reference to them.
BattleSimulator::BattleSimulator(SimContent content)
    : content(std::move(content)), hooks(std::make_unique<Hooks>())
{
}

// Defined here because the unique_ptr can destroy Hooks only where that class is complete.
BattleSimulator::~BattleSimulator() = default;

// Builds in the order the parts need each other: arena, hero, four weapons, stage. On failure it
// returns false with the reason in `error`. An unknown stage is refused before the arena is
// replaced.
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
    // The first starting hero that the content knows is taken; if none is known, the content's
    // first hero stands in.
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
    // The roster entry is added first, since the Hero is built on the roster and an index into it.
    // The arena gets a plain pointer, while the simulator keeps ownership.
    heroRoster.heroes.push_back({heroRow->id, 1});
    heroes.push_back(std::make_unique<Hero>(*heroRow, heroRoster, 0));
    arena->hero = heroes.back().get();

    // The starting weapons first, then the first weapon of each colour still missing.
    std::vector<const ParsedWeapon*> chosen;
    // Ignores a missing row, a fifth weapon and a second weapon of a colour, so the callers can
    // offer rows freely and `chosen` stays in slot order.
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
    // Offers the whole table; colours already chosen fall through in take. If the starting weapons
    // cover two colours, the first rows of two further colours fill the rest.
    for (const ParsedWeapon& row : *content.weapons)
    {
        take(&row);
    }
    // All four slots must be filled, because the loadout below and Score read each weapon without
    // a null check.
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
        // AttemptStage may throw, and the message becomes the error text, so callers have just one
        // way of failing to handle.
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

// Has to follow its action directly, since it stores the arena's logs, state and grid as they are
// now. The entries of `extra` come right after the step's kind, in the order they were added.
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
            // An empty slot is written as null, which keeps the list's positions equal to the
            // arena's slots.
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

// Explains the refusal noted by the last failed Draw, so it must get the same cells, and at least
// one of them.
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
        // Names the cell before the refused one; index 0 has none and stays at itself.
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

// Enters the cells as a player's drag would: reset, start on the first, chain the others, stop. An
// accepted chain stays on the grid for Turn to play. An empty list only clears the grid and
// succeeds.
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
            // The reason and position are kept for RefusalText before the drag is stopped.
            refusal = grid.LastRefusal();
            refusedAt = i;
            grid.StopChain();
            return false;
        }
    }
    grid.StopChain();
    return true;
}

// Plays the chain that lies on the grid; the argument is only written to the record, so the caller
// must have drawn the same cells. Returns whether the battle has ended.
bool BattleSimulator::Turn(const std::vector<CellPos>& chain)
{
    arena->PerformTurn();
    ++turns;
    Json extra = Json::object();
    extra["turn"] = turns;
    extra["chain"] = CellList(chain);
    Record("turn", extra);
    // A turn shows its end through a window in its logs: Revive means the hero fell, and any other
    // window is taken as the summary.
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
    // Goes through the slots in order and stops once a shot has ended the battle, so no weapon is
    // fired after the summary.
    for (int32_t slot = 0; slot < 4 && !Ended(); ++slot)
    {
        Weapon* weapon = arena->weapons[slot];
        if (weapon == nullptr || weapon->manaCurrent < weapon->ManaMax())
        {
            continue;
        }
        // Windows noted earlier must go, or an old Summary would be taken for the result of this
        // shot.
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

// Plays one line after another: "weapon N" fires a weapon, cells form a chain, and an empty line
// passes the turn. The first bad line stops the run with its number in `error`; what was played
// before it stays played.
bool BattleSimulator::PlayChains(std::istream& lines, int32_t maxTurns, std::string& error)
{
    std::string line;
    int lineNumber = 0;
    // The limit is checked before a line is read, so lines beyond it are neither read nor judged.
    while (!Ended() && turns < maxTurns && std::getline(lines, line))
    {
        ++lineNumber;
        // Files with Windows line ends leave a carriage return here, which must not count as part
        // of the line.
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
            // Refuses a missing or unreadable number, a further word after it, and a slot outside
            // 0 to 3, all with the same message.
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
            // Firing takes no turn, so the next line belongs to the same turn.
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
            // The last test finds characters left over after the column: in "0,1," the numbers
            // read well, but one comma remains.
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
        // When the lines run out just as the limit is reached, the limit is reported.
        end = turns >= maxTurns ? "max_turns" : "chains_end";
    }
    return true;
}

// Rates the chain now on the grid by the arena's previewed values, so it is valid only after a
// chain change has updated the preview. With no chain it rates a pass.
double BattleSimulator::Score() const
{
    double score = 0;
    for (const auto& enemy : arena->enemies)
    {
        if (!enemy)
        {
            continue;
        }
        // Damage beyond the enemy's health is not counted, and a raised health counts as 0 below.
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
    // Passing is the score to beat. A chain must be strictly better, so an empty result means that
    // no tried chain was.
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
            // A cell already in the chain must be left out before TryChainCell, because chaining
            // such a cell takes the chain back to it.
            if (next == nullptr || grid.GetChainIndex(next) != 0 || !grid.TryChainCell(next))
            {
                continue;
            }
            ++nodes;
            path.push_back(next->Pos());
            // TryChainCell has just updated the preview, so the score belongs to the chain in
            // `path`.
            const double score = Score();
            if (score > bestScore)
            {
                bestScore = score;
                best = path;
            }
            self(self, next);
            // Chaining the earlier cell again takes the chain back to it. This undoes `next`
            // before the following neighbour is tried.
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
    // Leaves the grid without a chain, so the caller has to draw the result itself.
    grid.ResetChain(true);
    return best;
}

// Checks cell by cell what the grid would accept and returns nullopt at the first refusal, without
// touching the grid's chain. An empty list gives the preview of a pass.
std::optional<ChainPreview> BattleSimulator::PreviewChain(const std::vector<CellPos>& cells) const
{
    const ChainSearch search(*arena, content.battle);
    const GridManager& grid = arena->Grid();
    ChainSearch::Top top;
    for (const CellPos& pos : cells)
    {
        // Must come before IndexOf, which would turn a column outside the grid into another cell.
        if (grid.GetCell(pos.row, pos.col) == nullptr)
        {
            return std::nullopt;
        }
        const int32_t cell = search.IndexOf(pos.row, pos.col);
        if (top.Holds(cell))
        {
            return std::nullopt;
        }
        if (top.last >= 0)
        {
            const CellPos last = search.PosOf(top.last);
            // Diagonal cells are neighbours too. The last cell itself would pass this test but was
            // caught by Holds.
            if (std::abs(last.row - pos.row) > 1 || std::abs(last.col - pos.col) > 1)
            {
                return std::nullopt;
            }
        }
        ChainSearch::Top next;
        if (!search.Extend(top, cell, next))
        {
            return std::nullopt;
        }
        top = next;
    }
    ChainSearch::Result result;
    search.Preview(top, result);
    ChainPreview preview;
    preview.heroHealth = result.heroHealth;
    preview.heroStamina = result.heroStamina;
    // Only the first enemies.size() values were written by Preview; the rest of the array is
    // undefined.
    preview.enemyHealth.assign(result.enemyHealth.begin(),
                               result.enemyHealth.begin() + static_cast<std::ptrdiff_t>(arena->enemies.size()));
    preview.mana = result.mana;
    return preview;
}

std::vector<CellPos> BattleSimulator::FindChain(int32_t maxNodes, int32_t maxLength)
{
    GridManager& grid = arena->Grid();
    // Clears a chain still on the grid. The search itself works on the copy made next, so there is
    // nothing to undo afterwards.
    grid.ResetChain(true);
    const ChainSearch search(*arena, content.battle);
    const int32_t cellCount = search.CellCount();

    // The neighbours of each cell that may follow it, those of its own colour first: they
    // lengthen the segment instead of starting another.
    std::vector<std::array<int32_t, 8>> followers(static_cast<size_t>(cellCount));
    std::vector<uint8_t> followerCount(static_cast<size_t>(cellCount), 0);
    for (int32_t i = 0; i < cellCount; ++i)
    {
        const CellPos pos = search.PosOf(i);
        // Two passes over the same directions put the cells of equal colour in front. Frozen cells
        // are left out now, as Extend would refuse them each time.
        for (const bool sameColor : {true, false})
        {
            for (const auto& [dr, dc] : GridConstants::Directions)
            {
                if (grid.GetCell(pos.row + dr, pos.col + dc) == nullptr)
                {
                    continue;
                }
                const int32_t next = search.IndexOf(pos.row + dr, pos.col + dc);
                if ((search.ColorOf(next) == search.ColorOf(i)) == sameColor && !search.Frozen(next))
                {
                    followers[i][followerCount[i]++] = next;
                }
            }
        }
    }

    // The empty chain stands for passing, so a chain is returned only when it scores better than
    // that.
    double bestScore = search.Score(ChainSearch::Top{});
    std::vector<int32_t> best;
    // The chain being searched, one entry a cell: entry d holds the first d + 1 cells.
    std::vector<ChainSearch::Top> tops(static_cast<size_t>(std::max(1, maxLength)));
    std::vector<int32_t> path;
    int32_t nodes = 0;
    int32_t limit = 0;
    // The best score of the chains from the start cell being searched.
    double startBest = 0;

    // Depth first, until limit chains are scored.
    auto deeper = [&](auto&& self, size_t depth) -> void
    {
        const ChainSearch::Top& from = tops[depth];
        for (uint8_t k = 0; k < followerCount[from.last]; ++k)
        {
            // The length check also keeps depth + 1 inside `tops`: with a maxLength of 3 the last
            // entry is 2, and a chain of 3 cells stops here.
            if (nodes >= limit || from.length >= maxLength)
            {
                return;
            }
            const int32_t cell = followers[from.last][k];
            // Siblings overwrite the same entry, and Extend fills it from the unchanged shorter
            // chain, so going back needs no undo.
            ChainSearch::Top& grown = tops[depth + 1];
            if (from.Holds(cell) || !search.Extend(from, cell, grown))
            {
                continue;
            }
            ++nodes;
            path.push_back(cell);
            const double score = search.Score(grown);
            startBest = std::max(startBest, score);
            if (score > bestScore)
            {
                bestScore = score;
                best = path;
            }
            self(self, depth + 1);
            path.pop_back();
        }
    };

    // First a third of the nodes, an equal share for every start cell in grid order (what one
    // leaves unused passes to the next), which tells the start cells' best chains; then the rest
    // in equal shares for the few start cells whose chains scored best, searched deeper.
    constexpr int32_t focusedStarts = 5;
    const int32_t surveyNodes = maxNodes / 3;
    std::vector<std::pair<double, int32_t>> starts;
    for (int32_t i = 0; i < cellCount; ++i)
    {
        // The limit grows while `nodes` runs on, which is how unused shares pass on. With 1000
        // survey nodes and 30 cells it is 33 for the first start and 66 for the second. The 64-bit
        // product avoids overflow.
        limit = static_cast<int32_t>(static_cast<int64_t>(surveyNodes) * (i + 1) / cellCount);
        if (!search.Extend(ChainSearch::Top{}, i, tops[0]))
        {
            continue;
        }
        path.assign(1, i);
        // A start whose longer chains are all refused, or that gets no nodes, keeps minus infinity
        // and sorts to the end.
        startBest = -std::numeric_limits<double>::infinity();
        deeper(deeper, 0);
        starts.emplace_back(startBest, i);
    }
    // A stable sort leaves equal scores in grid order, so the same battle gives the same starts.
    std::stable_sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    starts.resize(std::min(starts.size(), static_cast<size_t>(focusedStarts)));
    // `nodes` still holds what the survey used. With 3000 nodes, 900 used and 5 starts, each gets
    // 2100 / 5 = 420. The test for an empty list avoids a division by zero.
    const int32_t share = starts.empty() ? 0 : (maxNodes - nodes) / static_cast<int32_t>(starts.size());
    for (const auto& [score, i] : starts)
    {
        // Each start now counts from zero; what one leaves over does not pass to the next.
        nodes = 0;
        limit = share;
        // The result needs no check, because only cells that passed this same call in the survey
        // are in `starts`.
        search.Extend(ChainSearch::Top{}, i, tops[0]);
        path.assign(1, i);
        deeper(deeper, 0);
    }
    std::vector<CellPos> chain;
    for (const int32_t cell : best)
    {
        chain.push_back(search.PosOf(cell));
    }
    return chain;
}

// Full weapons fire first, so the search sees the battle after the shots; a shot can also end it,
// and then no turn follows. An empty chain is played as a pass, which still counts towards
// maxTurns.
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
    // Victory is asked of the arena only after a summary; a run stopped by a revive window, the
    // limit or the end of the chains counts as not won.
    outcome.victoryMain = end == "summary" && arena->VictoryMain();
    outcome.victorySide = end == "summary" && arena->VictorySide();
    outcome.turns = turns;
    outcome.heroHealth = arena->hero ? arena->hero->healthCurrent : 0;
    outcome.end = end;
    return outcome;
}

// Holds the recorded steps, which stay empty when recording is off, and the outcome as it stands
// at the call.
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
