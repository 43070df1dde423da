/*
 * Builds a small battle in memory and gives tests short ways to set it up, drive it and read the
 * result. The constructor prepares constants, enemy kinds, a hero and four weapons; a test may
 * adjust these and then calls Start, which builds the stage, attempts it and repaints the grid.
 * From then on the test places blocks, draws chains or uses weapons. Results are read from the
 * grid, from the strings Describe makes of actionLogs, and from the calls collected in hooks.
 */
#pragma once

#include "game/battle/ArenaManager.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Testing
{

using namespace State;

// Records what the battle asks of the rest of the game.
class RecordingHooks final : public BattleHooks
{
public:
    std::vector<std::string> sounds;
    std::vector<WindowType> windows;
    std::vector<std::pair<std::string, bool>> completed;
    int tutorialSteps = 0;
    int saves = 0;
    bool tutorialFinished = true;
    // Returned for whatever id is asked. While empty, the battle gets no template; a test that
    // wants one has to set it before the grid is initialised.
    std::optional<GridTemplate> layout;

    void PlaySound(std::string_view id) override { sounds.emplace_back(id); }
    std::optional<GridTemplate> GetGridTemplate(std::string_view) override { return layout; }
    void OpenWindow(WindowType type) override { windows.push_back(type); }
    bool TutorialFinished() override { return tutorialFinished; }
    void TutorialCompleteStep() override { ++tutorialSteps; }
    void CompleteStage(Stage& stage, bool side) override { completed.emplace_back(stage.Id(), side); }
    void EnqueueSave() override { ++saves; }
};

// A small battle: a 5 x 4 grid, four weapons (Red, Blue, Green, Yellow), content made here.
class BattleFixture : public ::testing::Test
{
protected:
    ParsedConstants constants;
    ParsedBlocks blocks;
    std::vector<ParsedEnemy> enemyKinds;
    BattleContent content;
    RecordingHooks hooks;
    // Rows, heroes and weapons are held through pointers, so the addresses handed to Hero, Weapon
    // and the arena stay the same when a vector grows.
    std::vector<std::unique_ptr<ParsedHero>> heroRows;
    std::vector<std::unique_ptr<ParsedWeapon>> weaponRows;
    // Entries are only appended, so the index given to a Hero or Weapon keeps naming the same
    // entry even when the vector reallocates.
    HeroState heroRoster;
    WeaponState weaponRoster;
    StageState stageRoster;
    std::vector<std::unique_ptr<Hero>> heroes;
    std::vector<std::unique_ptr<Weapon>> weaponObjects;
    ParsedStage stageRow;
    std::unique_ptr<Stage> stage;
    // Holds raw pointers to the hero and weapons owned above. Being declared after them, it is
    // destroyed before them.
    std::unique_ptr<ArenaManager> arena;

    BattleFixture()
    {
        constants.gridRows = 5;
        constants.gridColumns = 4;
        constants.startingStamina = 20;
        constants.blockStaminaCost = 1;
        constants.jumpStaminaCost = 2;
        constants.jumpStaminaIncrement = 1;
        constants.blockMultiplier = 0.5f;
        constants.weaknessMultiplier = 2.0f;
        constants.blockMana = 1;
        blocks.boost = 3;
        blocks.drain = 2;
        blocks.freeze = 2;
        blocks.mana = 2;
        blocks.multi = 1;
        blocks.rock = 3;
        blocks.stamina = 2;
        blocks.thorns = 4;
        AddEnemyKind("goblin", 30, {0, 5, "", 0}, {1, 3, "", 0});
        AddEnemyKind("archer", 20, {1, 2, "", 0}, {0, 4, "", 0});
        AddEnemyKind("brute", 200, {2, 7, "", 0}, {2, 7, "", 0});
        // These are pointers to the fixture's own members, so a test can change constants or
        // blocks in place, usually before Start, without building the arena again.
        content.constants = &constants;
        content.blocks = &blocks;
        content.enemies = &enemyKinds;

        stageRow.id = "s1";
        stageRow.formation = {1, 1, 1};
        // Has to come before SetHero and SetWeapon, because both write into the arena.
        arena = std::make_unique<ArenaManager>(content, hooks);
        SetHero("knight", 0);
        const BlockColor colors[] = {BlockColor::Red, BlockColor::Blue, BlockColor::Green, BlockColor::Yellow};
        for (int i = 0; i < 4; ++i)
        {
            // Slot order is colour order: Red is slot 0 and Yellow slot 3. Each weapon deals 10
            // damage and is full at 5 mana.
            SetWeapon(i, colors[i], "none", BlockStatus::None, AbilityTarget::First, 10, 5, 0, 0);
        }
    }

    void AddEnemyKind(const std::string& id, int health, ParsedEnemyAttack melee, ParsedEnemyAttack ranged)
    {
        ParsedEnemy kind;
        kind.id = id;
        kind.health = health;
        kind.melee = std::move(melee);
        kind.ranged = std::move(ranged);
        enemyKinds.push_back(kind);
    }

    // Makes a one-level hero and puts it in the arena in place of the current one, which stays
    // alive in heroes. It works before or after Start; a hero swapped in after Start has not been
    // through AttemptStage, so a test sets its current values itself.
    Hero& SetHero(const std::string& id, int passive, int health = 100, int stamina = 20)
    {
        auto row = std::make_unique<ParsedHero>();
        row->id = id;
        row->levels.push_back({1, health, stamina, passive, {}});
        heroRoster.heroes.push_back({id, 1});
        // The roster entry has to be pushed first, since size() - 1 is its index.
        heroes.push_back(std::make_unique<Hero>(*row, heroRoster, heroRoster.heroes.size() - 1));
        // Moving the unique_ptr leaves the row at its address, so the reference passed to Hero
        // above still refers to it.
        heroRows.push_back(std::move(row));
        arena->hero = heroes.back().get();
        return *heroes.back();
    }

    // Works like SetHero for one slot. Mind the order at the end: the parameters run damage, mana,
    // regen, power, but the level row takes damage, regen, mana, power. So 10, 5, 0, 4 means
    // damage 10, a mana maximum of 5, no regen and power 4.
    Weapon& SetWeapon(int slot, BlockColor color, const std::string& ability, BlockStatus status,
                      AbilityTarget target, int damage, int mana, int regen, int power)
    {
        auto row = std::make_unique<ParsedWeapon>();
        // The count is read before this row is added and rows are not removed, so ids run w0, w1,
        // w2 without repeats.
        row->id = "w" + std::to_string(weaponRows.size());
        row->type = color;
        row->abilityMain = ability;
        row->abilityStatus = status;
        row->abilityTarget = target;
        row->levels.push_back({1, damage, regen, mana, power, {}});
        weaponRoster.weapons.push_back({row->id, 1});
        weaponObjects.push_back(std::make_unique<Weapon>(*row, weaponRoster, weaponRoster.weapons.size() - 1));
        weaponRows.push_back(std::move(row));
        arena->weapons[slot] = weaponObjects.back().get();
        return *weaponObjects.back();
    }

    // Starts the battle with a seeded generator, then fills the grid with plain Red blocks.
    void Start(const std::vector<std::pair<std::string, BlockColor>>& placed)
    {
        stageRow.enemies.clear();
        for (const auto& [id, color] : placed)
        {
            stageRow.enemies.push_back({id, color});
        }
        // Comes after the enemies are filled in, because the Stage is built from stageRow.
        // Objectives or colour weights must likewise be set before Start.
        MakeStage();
        // Lasts until Start returns. A test that needs chosen rolls installs its own source
        // afterwards.
        Engine::ScopedRandomSource seeded(std::make_unique<Engine::PcgRandomSource>(7));
        arena->AttemptStage(*stage);
        // Replaces all 20 generated blocks, so the layout a test begins with does not depend on
        // the seed.
        Paint({"RRRR", "RRRR", "RRRR", "RRRR", "RRRR"});
        arena->PrepareTurn();
    }

    // The stage object of stageRow.
    void MakeStage()
    {
        // Leaves exactly one entry, which makes index 0 valid for the Stage below and drops the
        // state of an earlier Start.
        stageRoster.stages.assign(1, {});
        stageRoster.stages[0].id = stageRow.id;
        stage = std::make_unique<Stage>(stageRow, stageRoster, 0, nullptr);
    }

    GridManager& Grid() { return arena->Grid(); }
    Cell* At(int row, int col) { return Grid().GetCell(row, col); }

    // One character per cell: R, B, G, Y plain blocks, '.' a colourless block.
    void Paint(const std::vector<std::string>& rows)
    {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        {
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            {
                // The old block is replaced along with its status, so special blocks have to be
                // Put after painting. Cells beyond a short row or a short list keep what they had.
                At(r, c)->SetBlock(Block::Make(ColorOf(rows[r][c]), BlockStatus::None));
            }
        }
    }

    // Also knows C and P, colours that no default weapon has. Any other character, a mistyped
    // letter included, gives a colourless block.
    static BlockColor ColorOf(char c)
    {
        switch (c)
        {
        case 'R': return BlockColor::Red;
        case 'B': return BlockColor::Blue;
        case 'G': return BlockColor::Green;
        case 'Y': return BlockColor::Yellow;
        case 'C': return BlockColor::Cyan;
        case 'P': return BlockColor::Purple;
        default: return BlockColor::Colorless;
        }
    }

    // The cell must lie inside the grid. Intensity matters for counted statuses: a Freeze block
    // with 2 needs two accepted chains to thaw.
    void Put(int row, int col, BlockColor color, BlockStatus status, int intensity = 0)
    {
        At(row, col)->SetBlock(Block::Make(color, status, intensity));
    }

    // Draws a chain through the grid's own input operations; true when every cell was taken.
    bool Draw(const std::vector<std::pair<int, int>>& path)
    {
        bool all = true;
        for (size_t i = 0; i < path.size(); ++i)
        {
            Cell* cell = At(path[i].first, path[i].second);
            // The attempt stands left of && so that it still runs after an earlier refusal. With 3
            // stamina and four plain cells, Draw returns false, yet the chain holds the first
            // three.
            all = (i == 0 ? Grid().TryStartCell(cell) : Grid().TryChainCell(cell)) && all;
        }
        // Ends the touch without playing the chain: it stays current until AcceptChain or a reset,
        // except that a chain of one cell is dropped.
        Grid().StopChain();
        return all;
    }

    // The log as short texts, e.g. "Flush", "EnemyDamage 0 30->10 e0", "CellMove 4,0 b2".
    std::vector<std::string> Describe(bool withCells = false) const
    {
        std::vector<std::string> out;
        for (const auto& record : arena->actionLogs)
        {
            // Each cast gives null for a record of another type, so the first match decides the
            // text. A type not listed falls through to its typeid name, which makes a comparison
            // fail visibly instead of losing the record.
            const LogAction* r = record.get();
            if (dynamic_cast<const LogFlush*>(r)) out.push_back("Flush");
            else if (auto* a = dynamic_cast<const LogHeroAttack*>(r)) out.push_back("HeroAttack " + std::to_string(a->attack->stackIndex));
            else if (auto* d = dynamic_cast<const LogHeroDamage*>(r)) out.push_back("HeroDamage " + std::to_string(d->health) + "/" + std::to_string(d->next));
            else if (auto* h = dynamic_cast<const LogHeroHeal*>(r)) out.push_back("HeroHeal " + std::to_string(h->health) + "/" + std::to_string(h->next));
            else if (auto* s = dynamic_cast<const LogHeroStamina*>(r)) out.push_back("HeroStamina " + std::to_string(s->from) + "->" + std::to_string(s->to));
            else if (auto* m = dynamic_cast<const LogWeaponMana*>(r)) out.push_back("WeaponMana " + std::to_string(m->index) + (m->full ? " full" : ""));
            else if (auto* sp = dynamic_cast<const LogEnemySpawn*>(r)) out.push_back("EnemySpawn " + std::to_string(sp->index));
            else if (auto* mv = dynamic_cast<const LogEnemyMove*>(r)) out.push_back("EnemyMove " + std::to_string(mv->from) + "->" + std::to_string(mv->to));
            else if (auto* at = dynamic_cast<const LogEnemyAttack*>(r)) out.push_back("EnemyAttack " + std::to_string(at->index));
            else if (auto* w = dynamic_cast<const LogEnemyWait*>(r)) out.push_back("EnemyWait " + std::to_string(w->index));
            else if (auto* ed = dynamic_cast<const LogEnemyDamage*>(r)) out.push_back("EnemyDamage " + std::to_string(ed->index) + " " + std::to_string(ed->from) + "->" + std::to_string(ed->to) + " e" + std::to_string(ed->effectiveness));
            else if (auto* de = dynamic_cast<const LogEnemyDeath*>(r)) out.push_back("EnemyDeath " + std::to_string(de->index));
            else if (auto* wi = dynamic_cast<const LogWindow*>(r)) out.push_back("Window " + std::to_string(static_cast<int>(wi->windowType)));
            else if (auto* cm = dynamic_cast<const LogCellMove*>(r))
            {
                // Left out by default, since a refill writes many of these. The letter b means the
                // record carries a block that moved and n that it carries none, as for newly
                // generated blocks; the number is the drop in rows.
                if (withCells) out.push_back("CellMove " + std::to_string(cm->cell.row) + "," + std::to_string(cm->cell.col) + (cm->block ? " b" : " n") + std::to_string(cm->rows));
            }
            else if (auto* cd = dynamic_cast<const LogCellDebuff*>(r)) out.push_back("CellDebuff " + std::to_string(cd->cell.row) + "," + std::to_string(cd->cell.col));
            else out.push_back(typeid(*r).name());
        }
        return out;
    }

    // Installs a scripted random source for the rest of the test.
    ScriptedRandom& Script()
    {
        auto source = std::make_unique<ScriptedRandom>();
        // Taken before the move below. It stays usable because scripted keeps the source alive, so
        // a test can refill its queues between steps.
        ScriptedRandom* raw = source.get();
        scripted = std::make_unique<Engine::ScopedRandomSource>(std::move(source));
        return *raw;
    }

private:
    // Declared last and so destroyed first: the scripted source is gone before the arena and its
    // content are torn down.
    std::unique_ptr<Engine::ScopedRandomSource> scripted;
};

} // namespace Testing
