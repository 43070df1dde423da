/*
 * Runs a turn-based battle in which a chain of coloured blocks on the grid strikes enemies
 * standing in lanes. AttemptStage fills the slots and the queue, and each chain change then makes
 * PrepareTurn write the expected outcome into the "next" values of hero, enemies and weapons.
 * PerformTurn commits those values, lets the enemies act and ends by preparing the following turn,
 * so a preview must be current before a turn is performed. UseWeapon acts between turns on the
 * "current" values. What happened is gathered in the action log and announced through
 * EventActionLogQueued. Loadout changes are mirrored into the saved state by id.
 */
#include "game/battle/ArenaManager.h"

#include "game/battle/ArenaConstants.h"
#include "game/battle/BattleRandom.h"
#include "game/content/tables/ContentBlocks.h"
#include "game/content/tables/ContentBounds.h"
#include "game/content/tables/ContentConstants.h"
#include "game/content/tables/ContentEnemies.h"
#include "game/state/core/SaveManager.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/weapons/WeaponManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace State
{

namespace
{
// Damage is a whole number, finite and never negative, whatever the content's factors.
int32_t ToDamage(float value)
{
    // The negated test also catches NaN, for which every comparison is false, so NaN becomes 0
    // damage.
    if (!(value > 0.0f))
    {
        return 0;
    }
    // INT_MAX as a float rounds up to 2147483648, which an int32_t cannot hold. Comparing with >=
    // keeps that value and anything larger, infinity included, away from the cast below, where it
    // would be undefined behaviour.
    if (value >= static_cast<float>(INT_MAX))
    {
        return INT_MAX;
    }
    return static_cast<int32_t>(value);
}
} // namespace

ArenaManager::ArenaManager() : content(&tableContent), hooks(&defaultHooks)
{
}

// The grid made here belongs to the manager and dies with it, which is why the destructor
// unsubscribes only from a grid it does not own. Content and hooks are kept as pointers, so both
// must outlive the manager.
ArenaManager::ArenaManager(const BattleContent& content, BattleHooks& hooks) : content(&content), hooks(&hooks)
{
    ownedGrid = std::make_unique<GridManager>(content, *this, hooks);
    BindGrid(*ownedGrid);
}

ArenaManager::~ArenaManager()
{
    // The process-wide grid may already be gone at exit; it raises nothing after that.
    if (grid != nullptr && grid != ownedGrid.get() && !GridManager::ApplicationIsQuitting())
    {
        grid->EventChainChanged.Unsubscribe(chainSubscription);
    }
}

// Moves the chain subscription to another grid. The old one is dropped first, because its callback
// captures this and would otherwise go on running PrepareTurn for a grid no longer in use.
void ArenaManager::BindGrid(GridManager& target)
{
    if (grid != nullptr)
    {
        grid->EventChainChanged.Unsubscribe(chainSubscription);
    }
    grid = &target;
    chainSubscription = grid->EventChainChanged.Subscribe([this] { PrepareTurn(); });
}

// The grid holds its own binding to the hooks, so it is bound again with the same content;
// otherwise manager and grid would report to different hooks.
void ArenaManager::SetHooks(BattleHooks& newHooks)
{
    hooks = &newHooks;
    if (grid != nullptr)
    {
        grid->Bind(*content, *this, newHooks);
    }
}

// Points the content at the loaded tables, then binds the shared grid, then attaches the saved
// state. A table that is not loaded leaves a null pointer here, which CannotStart turns into a
// message before a battle touches it. Heroes and weapons are resolved separately by Link.
void ArenaManager::Init()
{
    const auto* constants = Content::ContentConstants::Instance();
    const auto* blocks = Content::ContentBlocks::Instance();
    const auto* enemyTable = Content::ContentEnemies::Instance();
    tableContent.constants = constants ? &constants->data : nullptr;
    tableContent.blocks = blocks ? &blocks->data : nullptr;
    tableContent.enemies = enemyTable ? &enemyTable->data : nullptr;
    content = &tableContent;
    GridManager* shared = GridManager::Instance();
    if (shared != nullptr)
    {
        shared->Bind(*content, *this, *hooks);
        BindGrid(*shared);
    }
    if (SaveManager* save = SaveManager::Instance())
    {
        Build(save->state());
    }
}

void ArenaManager::Link()
{
    HeroManager* heroManager = HeroManager::Instance();
    WeaponManager* weaponManager = WeaponManager::Instance();
    LinkLoadout([&](const std::string& id) { return heroManager ? heroManager->Find(id) : nullptr; },
                [&](const std::string& id) { return weaponManager ? weaponManager->Find(id) : nullptr; });
}

// ---- Loadout ----

void ArenaManager::Build(SaveState& save)
{
    // A save without arena state gets an empty one. The manager keeps only a raw pointer to it, so
    // the save must stay alive and keep this same object while the manager uses it.
    if (!save.arenaState)
    {
        save.arenaState = std::make_shared<ArenaState>();
    }
    state = save.arenaState.get();
}

// Turns saved ids into objects. Weapons that cannot be found are dropped and the rest move up, so
// saved ids A, unknown, C become A, C and two empty slots, and the saved list is rewritten to
// match. The hero's saved id is left as it was even when no hero is found for it.
void ArenaManager::LinkLoadout(const std::function<Hero*(const std::string&)>& findHero,
                               const std::function<Weapon*(const std::string&)>& findWeapon)
{
    if (state == nullptr)
    {
        return;
    }
    hero = state->hero ? findHero(*state->hero) : nullptr;
    std::vector<Weapon*> found;
    for (const auto& id : state->weapons)
    {
        Weapon* weapon = id ? findWeapon(*id) : nullptr;
        if (weapon != nullptr && found.size() < weapons.size())
        {
            found.push_back(weapon);
        }
    }
    weapons.fill(nullptr);
    state->weapons.clear();
    for (size_t i = 0; i < found.size(); ++i)
    {
        weapons[i] = found[i];
        state->weapons.emplace_back(found[i]->Id());
    }
    // Pads the saved list with empty entries so that its indices line up with the weapon slots.
    while (state->weapons.size() < weapons.size())
    {
        state->weapons.emplace_back();
    }
}

void ArenaManager::SetHero(Hero* newHero)
{
    hero = newHero;
    if (state != nullptr)
    {
        state->hero = newHero ? std::optional<std::string>(newHero->Id()) : std::nullopt;
    }
    hooks->EnqueueSave();
    EventLoadoutChanged.Raise();
}

// Puts a weapon, or null to empty the slot, at an index and keeps one weapon per colour. Placing a
// red weapon in slot 2 while slot 0 holds a red one empties slot 0. An index outside the slots
// throws before anything changes.
void ArenaManager::SetWeapon(Weapon* weapon, int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(weapons.size()))
    {
        throw std::out_of_range("index");
    }
    if (state != nullptr)
    {
        // Grows a short saved list so that indexing it below stays in range; a longer list is not
        // cut.
        state->weapons.resize(std::max(state->weapons.size(), weapons.size()));
    }
    if (weapon != nullptr)
    {
        for (size_t i = 0; i < weapons.size(); ++i)
        {
            if (weapons[i] != nullptr && weapons[i]->Color() == weapon->Color())
            {
                weapons[i] = nullptr;
                if (state != nullptr)
                {
                    state->weapons[i].reset();
                }
                break;
            }
        }
    }
    // Written after the colour search, because that search may have just cleared this very slot.
    weapons[index] = weapon;
    if (state != nullptr)
    {
        state->weapons[index] = weapon ? std::optional<std::string>(weapon->Id()) : std::nullopt;
    }
    hooks->EnqueueSave();
    EventLoadoutChanged.Raise();
}

// ---- Host answers ----

int32_t ArenaManager::ChainStaminaCurrent() const
{
    return hero ? hero->staminaCurrent : 0;
}

int32_t ArenaManager::ChainStaminaMax() const
{
    return hero ? hero->StaminaMax() : 0;
}

std::string_view ArenaManager::GridHeroId() const
{
    return hero ? std::string_view(hero->Id()) : std::string_view();
}

int32_t ArenaManager::GridHeroPassivePower() const
{
    return hero ? hero->PassivePower() : 0;
}

std::array<BlockColor, 4> ArenaManager::GridLoadoutColors() const
{
    std::array<BlockColor, 4> colors{};
    for (size_t i = 0; i < weapons.size(); ++i)
    {
        colors[i] = weapons[i] ? weapons[i]->Color() : BlockColor::Colorless;
    }
    return colors;
}

bool ArenaManager::IsHero(std::string_view id) const
{
    return hero != nullptr && hero->Id() == id;
}

// The preview and the committed turn both take an enemy's damage from here, so the two agree for
// the same hero and attack.
int32_t ArenaManager::EnemyDamage(const EnemyAttack& attack) const
{
    return attack.Damage(GridHeroId(), GridHeroPassivePower());
}

bool ArenaManager::ArenaEmpty() const
{
    return std::none_of(enemies.begin(), enemies.end(), [](const auto& enemy) { return enemy != nullptr; });
}

// ---- Battle start ----

std::optional<std::string> ArenaManager::CannotStart(const Stage& newStage) const
{
    // The checks return the first problem found and change nothing. Their order matters: the later
    // ones read the constants and enemies tables, which the null checks have to pass first.
    if (hero == nullptr || std::any_of(weapons.begin(), weapons.end(), [](Weapon* w) { return w == nullptr; }))
    {
        return "A battle needs a hero and four weapons in the loadout";
    }
    if (content->constants == nullptr || content->blocks == nullptr || content->enemies == nullptr ||
        grid == nullptr)
    {
        return "A battle needs the constants, blocks and enemies tables and a grid";
    }
    const ParsedStage& stageContent = StageContent(newStage);
    for (const auto& placed : stageContent.enemies)
    {
        if (content->FindEnemy(placed.id) == nullptr)
        {
            return "Stage " + stageContent.id + " places the enemy \"" + placed.id +
                   "\", which the enemies table lacks";
        }
    }
    // The tables' reader refuses these already; a table built another way is checked here too.
    if (auto problem = Content::Bounds::FormationProblem(stageContent.formation))
    {
        return "Stage " + stageContent.id + ": the formation " + *problem;
    }
    for (int32_t side : {content->constants->gridRows, content->constants->gridColumns})
    {
        if (auto problem = Content::Bounds::GridSideProblem(side))
        {
            return "The grid's side " + *problem;
        }
    }
    return std::nullopt;
}

// Starts a battle. CannotStart runs before any member is written, so a refused stage throws and
// leaves the present battle as it was.
void ArenaManager::AttemptStage(Stage& newStage)
{
    if (auto problem = CannotStart(newStage))
    {
        throw std::runtime_error(*problem);
    }
    const ParsedStage& stageContent = StageContent(newStage);

    actionLogs.clear();
    stage = &newStage;
    size_t slots = 0;
    for (int32_t count : stageContent.formation)
    {
        // One slot is made for each place in the formation, so lanes of 1, 1 and 2 give four
        // slots, numbered from the first lane on.
        slots += static_cast<size_t>(std::max(0, count));
    }
    enemies.assign(slots, nullptr);
    enemyQueue.clear();

    for (const auto& placed : stageContent.enemies)
    {
        const ParsedEnemy* kind = content->FindEnemy(placed.id); // checked by CannotStart
        BlockColor color = placed.color;
        // An enemy placed without a colour takes a random one from the stage's joker colours; when
        // the stage lists none it stays colourless.
        if (color == BlockColor::Colorless && !stageContent.jokerColors.empty())
        {
            color = stageContent.jokerColors[BattleRandom::Index(static_cast<int>(stageContent.jokerColors.size()))];
        }
        enemyQueue.push_back(std::make_shared<Enemy>(*kind, color));
    }

    infiniteHealth = false;
    infiniteStamina = false;
    // Current and next are set together so that nothing reads a value left from an earlier battle
    // before the first preview.
    hero->healthCurrent = hero->healthNext = hero->HealthMax();
    hero->staminaCurrent = hero->staminaNext = hero->StaminaMax();
    for (Weapon* weapon : weapons)
    {
        weapon->manaCurrent = weapon->manaNext = 0;
    }

    SpawnEnemies();
    // SpawnEnemies marks each newcomer as moved, which would cost it its first action. Clearing
    // the mark lets the opening line-up act from the first turn.
    for (auto& enemy : enemies)
    {
        if (enemy)
        {
            enemy->moved = false;
        }
    }

    objectives.clear();
    for (const auto& objective : stageContent.objectives)
    {
        objectives.emplace_back(objective);
    }
    remainingTimer = stageContent.timerSide;
    revivalCount = 0;
    turnKillCount = 0;

    grid->Init(stageContent);
    Log<LogFlush>();
    PrepareTurn();
}

// Finds the lane of a slot by subtracting lane sizes until the index falls below zero. With lanes
// of 1, 2 and 1, slot 2 goes 2, 1, -1 and lands in lane 1, while slot 4 is past the end and gives
// -1. The lane number is also the index of the chain attack that strikes it.
int32_t ArenaManager::EnemyToAttackIndex(int32_t index) const
{
    if (stage == nullptr)
    {
        return -1;
    }
    const auto& formation = StageContent(*stage).formation;
    for (size_t lane = 0; lane < formation.size(); ++lane)
    {
        index -= formation[lane];
        if (index < 0)
        {
            return static_cast<int32_t>(lane);
        }
    }
    return -1;
}

// Closes gaps from the front, then fills what is left from the queue. Each empty slot takes the
// nearest enemy behind it, which keeps their order. Only the shared pointers change place, so the
// nextAttack pointer inside an enemy stays valid.
void ArenaManager::SpawnEnemies()
{
    const auto slots = static_cast<int32_t>(enemies.size());
    for (int32_t i = 0; i < slots; ++i)
    {
        if (enemies[i])
        {
            continue;
        }
        for (int32_t j = i + 1; j < slots; ++j)
        {
            if (enemies[j])
            {
                Log<LogEnemyMove>(j, i);
                enemies[i] = std::move(enemies[j]);
                enemies[j] = nullptr;
                // Marks only a step from lane 2 or beyond into lanes 0 and 1. With lanes of 1, 1
                // and 2, going from slot 2 to slot 1 sets the mark and going from slot 1 to slot 0
                // does not. PrepareTurn gives a marked enemy no attack.
                enemies[i]->moved = EnemyToAttackIndex(j) >= 2 && EnemyToAttackIndex(i) <= 1;
                break;
            }
        }
        // Reinforcements only take a slot that no enemy has just moved into.
        if (enemies[i])
        {
            continue;
        }
        // Getting here means no enemy stands behind this slot, so with an empty queue the
        // remaining slots are empty as well and the loop can stop.
        if (enemyQueue.empty())
        {
            break;
        }
        Log<LogEnemySpawn>(i);
        enemies[i] = std::move(enemyQueue.front());
        enemyQueue.pop_front();
        enemies[i]->moved = true;
    }
    // The rearmost enemy decides how many attacks are of use: one in lane 2 gives 3. With no enemy
    // left, maxAttacks keeps its last value.
    for (int32_t i = slots - 1; i >= 0; --i)
    {
        if (enemies[i])
        {
            maxAttacks = EnemyToAttackIndex(i) + 1;
            break;
        }
    }
}

// ---- Preview ----

int32_t ArenaManager::GetAttackDamage(const Attack& attack, BlockColor enemyColor) const
{
    // A colourless attack does no damage, whatever its boosts.
    if (attack.color == BlockColor::Colorless)
    {
        return 0;
    }
    int32_t weaponDamage = 0;
    // Takes the damage of the first weapon in the attack's colour. Without one it stays 0 and only
    // boosts count.
    for (const Weapon* weapon : weapons)
    {
        if (weapon != nullptr && weapon->Color() == attack.color)
        {
            weaponDamage = weapon->Damage();
            break;
        }
    }
    const int32_t exponent = ArenaConstants::ColorMultiplier(attack.color, enemyColor);
    const float factor = ArenaConstants::Effectiveness(content->Constants().weaknessMultiplier, exponent);
    // For example, a weapon of 20 with one boost worth 5 gives 25; an attack multiplier of 1.5
    // makes 37.5, and a weak colour at a weakness multiplier of 2 halves that to 18.75, so 18
    // damage is dealt.
    const int32_t base = weaponDamage + attack.Count(BlockStatus::Boost) * content->Blocks().boost;
    // Single precision, multiplier times base first, then the colour factor.
    float damage = attack.Multiplier() * static_cast<float>(base);
    damage = damage * factor;
    return ToDamage(std::floor(damage));
}

void ArenaManager::PrepareTurn()
{
    if (grid != nullptr)
    {
        PrepareTurn(grid->CurrentChain());
    }
}

// Works out what the chain would do if it were played now. It writes the next values, each enemy's
// lane and attacks, and leaves all current values alone, so it can run again after any change.
// PerformTurn relies on these results rather than computing the strikes anew.
void ArenaManager::PrepareTurn(const Chain& chain)
{
    if (hero == nullptr || stage == nullptr)
    {
        return;
    }
    const int32_t healthMax = hero->HealthMax();

    hero->healthNext = hero->healthCurrent;

    for (size_t i = 0; i < enemies.size(); ++i)
    {
        Enemy* enemy = enemies[i].get();
        if (enemy == nullptr)
        {
            continue;
        }
        enemy->col = EnemyToAttackIndex(static_cast<int32_t>(i));
        const bool hasSegment = enemy->col >= 0 && enemy->col < static_cast<int32_t>(chain.attacks.size()) &&
                                chain.attacks[enemy->col]->color != BlockColor::Colorless;
        // An enemy whose lane has no coloured attack gets its expected health reset, which wipes
        // the result of an earlier, longer chain.
        if (!hasSegment)
        {
            enemy->attack = nullptr;
            enemy->healthNext = enemy->healthCurrent;
            continue;
        }
        enemy->attack = chain.attacks[enemy->col];
        enemy->healthNext = enemy->healthCurrent - GetAttackDamage(*enemy->attack, enemy->color);
        // This hero heals from overkill, by the least of the excess, the passive power and the
        // missing health. An enemy at 10 health taking 25 leaves 15; with a passive power of 12
        // and 90 of 100 health the hero gains 10. Each kill uses up part of the room for the next
        // one.
        if (IsHero(BattleIds::Brosk) && enemy->healthNext < 0)
        {
            const int32_t room = healthMax - hero->healthNext;
            if (room > 0)
            {
                hero->healthNext += std::min({-enemy->healthNext, hero->PassivePower(), room});
            }
        }
    }

    // Counts the slots ahead that are empty or about to be, to foresee where SpawnEnemies will
    // move each survivor. With lanes of 1, 1 and 2, an enemy in slot 2 behind one expected death
    // is judged as standing in slot 1.
    int32_t ahead = 0;
    for (size_t i = 0; i < enemies.size(); ++i)
    {
        Enemy* enemy = enemies[i].get();
        if (enemy == nullptr || enemy->healthNext <= 0)
        {
            ++ahead;
            continue;
        }
        const int32_t lane = EnemyToAttackIndex(static_cast<int32_t>(i) - ahead);
        // An enemy that has just come forward, or will do so this turn from lane 2 or beyond into
        // lanes 0 and 1, spends the turn on the move and gets no attack.
        if (enemy->moved || (lane <= 1 && enemy->col > 1))
        {
            enemy->nextAttack = nullptr;
            continue;
        }
        // Lanes 0 and 1 fight with the melee attack and those behind with the ranged one. Only an
        // attack whose wait has run out counts against the hero's expected health.
        enemy->nextAttack = lane <= 1 ? &enemy->melee : &enemy->ranged;
        if (enemy->nextAttack->waitCurrent == 0)
        {
            hero->healthNext -= EnemyDamage(*enemy->nextAttack);
        }
    }

    for (Weapon* weapon : weapons)
    {
        if (weapon == nullptr)
        {
            continue;
        }
        weapon->manaNext = weapon->manaCurrent;
        for (const auto& attack : chain.attacks)
        {
            if (attack->color == weapon->Color())
            {
                // The sum is not capped at the weapon's maximum; UseWeapon sets mana to 0, so any
                // excess goes with it.
                weapon->manaNext += attack->Mana();
            }
        }
    }

    for (const auto& attack : chain.attacks)
    {
        hero->healthNext -= attack->Count(BlockStatus::Thorns) * content->Blocks().thorns;
    }

    // Only the chain's cost is shown here; the weapons' regeneration is added when PerformTurn
    // commits the turn.
    hero->staminaNext = std::min(hero->staminaCurrent - chain.stamina, hero->StaminaMax());
    EventArenaChanged.Raise();
}

// ---- Turn ----

void ArenaManager::HealFromOverkill(const Enemy& enemy, bool alsoNext)
{
    // The enemy's health must still hold its negative value here, so callers heal before KillEnemy
    // takes the enemy out of its slot. PerformTurn passes false for alsoNext because PrepareTurn
    // already counted this heal in the expected health; DealDmg passes true because no preview
    // foresaw it.
    if (!IsHero(BattleIds::Brosk) || enemy.healthCurrent >= 0)
    {
        return;
    }
    const int32_t heal = std::min({-enemy.healthCurrent, hero->PassivePower(), hero->HealthMax() - hero->healthCurrent});
    if (heal > 0)
    {
        hero->healthCurrent += heal;
        if (alsoNext)
        {
            hero->healthNext += heal;
        }
        Log<LogHeroHeal>(hero->healthCurrent, hero->healthNext);
    }
}

// Empties the slot and counts the kill towards each objective with the same id and colour. The
// local pointer keeps the enemy alive while the objectives are compared. The gap remains until the
// caller runs SpawnEnemies.
void ArenaManager::KillEnemy(int32_t index)
{
    const std::shared_ptr<Enemy> dead = std::move(enemies[index]);
    enemies[index] = nullptr;
    Log<LogEnemyDeath>(index);
    ++turnKillCount;
    for (Objective& objective : objectives)
    {
        if (objective.Id() == dead->Id() && objective.Color() == dead->color)
        {
            objective.remaining = std::max(0, objective.remaining - 1);
        }
    }
}

// Commits the previewed turn in a fixed order: mana, strikes, thorns, chain acceptance,
// reinforcements, enemy actions, then the result. What is needed from the chain is read before the
// grid accepts it.
void ArenaManager::PerformTurn()
{
    if (hero == nullptr || stage == nullptr)
    {
        return;
    }
    const Chain& chain = grid->CurrentChain();
    actionLogs.clear();

    // Stamina: the chain's cost now, the weapons' regeneration after the strikes.
    int32_t regen = 0;
    for (const Weapon* weapon : weapons)
    {
        regen += weapon ? weapon->StaminaRegen() : 0;
    }
    // Here s1 is the stamina after the chain's cost and s2 after regeneration. At 20 of 30 with a
    // cost of 6 and regeneration of 4 they are 14 and 18. The debug bonus raises the cap too, or
    // the first turn would cut it back to the normal maximum. The hero's own value is written only
    // near the end.
    const int32_t s1 = hero->staminaCurrent - chain.stamina;
    const int32_t cap = hero->StaminaMax() + (infiniteStamina ? Infinite : 0);
    const int32_t s2 = std::min(s1 + regen, cap);
    if (s1 != hero->staminaCurrent)
    {
        Log<LogHeroStamina>(s1, s1);
    }

    for (size_t i = 0; i < weapons.size(); ++i)
    {
        Weapon* weapon = weapons[i];
        if (weapon != nullptr && weapon->manaCurrent != weapon->manaNext)
        {
            Log<LogWeaponMana>(static_cast<int32_t>(i), weapon->manaNext >= weapon->ManaMax());
            weapon->manaCurrent = weapon->manaNext;
        }
    }

    bool killed = false;
    const Attack* announced = nullptr;
    for (size_t i = 0; i < enemies.size(); ++i)
    {
        Enemy* enemy = enemies[i].get();
        // Enemies whose health the preview left unchanged are passed over, so a strike of 0 damage
        // logs nothing.
        if (enemy == nullptr || enemy->healthCurrent == enemy->healthNext || !enemy->attack)
        {
            continue;
        }
        // Enemies of one lane share an attack and sit in neighbouring slots, so comparing with the
        // last attack logs each strike once, followed by the damage to every enemy it hits.
        if (enemy->attack.get() != announced)
        {
            Log<LogFlush>();
            Log<LogHeroAttack>(enemy->attack);
            announced = enemy->attack.get();
        }
        Log<LogEnemyDamage>(static_cast<int32_t>(i), enemy->healthCurrent, enemy->healthNext,
                            ArenaConstants::ColorMultiplier(enemy->attack->color, enemy->color));
        enemy->healthCurrent = enemy->healthNext;
        if (enemy->healthCurrent <= 0)
        {
            HealFromOverkill(*enemy, false);
            KillEnemy(static_cast<int32_t>(i));
            killed = true;
        }
    }

    // Thorns: the committed turn takes what the preview showed, right after the strikes.
    int32_t thorns = 0;
    for (const auto& attack : chain.attacks)
    {
        thorns += attack->Count(BlockStatus::Thorns) * content->Blocks().thorns;
    }
    if (thorns > 0)
    {
        hero->healthCurrent -= thorns;
        Log<LogHeroDamage>(hero->healthCurrent, hero->healthNext);
    }

    if (s2 != s1)
    {
        Log<LogHeroStamina>(s1, s2);
    }

    grid->AcceptChain();
    Log<LogFlush>();

    // Gaps are closed before the enemies act, so the slots logged below are the new ones.
    if (killed)
    {
        SpawnEnemies();
    }

    for (size_t i = 0; i < enemies.size(); ++i)
    {
        Enemy* enemy = enemies[i].get();
        if (enemy == nullptr)
        {
            continue;
        }
        // The attack was chosen by the preview, which already allowed for the enemies moving up,
        // so it is used as it stands despite the new slot.
        EnemyAttack* next = enemy->nextAttack;
        enemy->moved = false;
        const auto slot = static_cast<int32_t>(i);
        if (next == nullptr)
        {
            Log<LogEnemyWait>(slot);
            continue;
        }
        // A wait of 2 means two turns of waiting and an attack on the third; the count then starts
        // again from WaitMax.
        if (next->waitCurrent > 0)
        {
            --next->waitCurrent;
            Log<LogEnemyWait>(slot);
            continue;
        }
        next->waitCurrent = next->WaitMax();
        Log<LogEnemyAttack>(slot);
        if (!next->DebuffId().empty())
        {
            // Only this hero can resist a debuff: a passive power of 25 sets the threshold for the
            // roll at 0.25. For other heroes no random number is drawn. Resisting stops the debuff
            // alone, and the damage below still lands.
            const bool resisted = IsHero(BattleIds::Umbrek) &&
                                  BattleRandom::Roll() < static_cast<float>(hero->PassivePower()) / 100.0f;
            if (!resisted)
            {
                grid->ApplyDebuff(*next->content);
            }
        }
        const int32_t damage = EnemyDamage(*next);
        if (damage > 0)
        {
            hero->healthCurrent -= damage;
            Log<LogHeroDamage>(hero->healthCurrent, hero->healthNext);
        }
    }

    // Counts every turn and may go below zero. VictorySide accepts 0, so a limit of 3 still holds
    // after the third turn and is lost on the fourth.
    remainingTimer -= 1;

    if (s2 != s1)
    {
        Log<LogHeroStamina>(s2, s2);
    }
    hero->staminaCurrent = s2;
    Log<LogFlush>();

    // An empty arena is tested before the hero's health, so clearing the last enemy leads to the
    // summary even if the hero fell in the same turn. Otherwise the first fall offers a revival
    // and later ones go to the summary.
    const bool empty = ArenaEmpty();
    if (hooks->TutorialFinished())
    {
        if (empty)
        {
            Log<LogWindow>(WindowType::Summary);
        }
        else if (hero->healthCurrent <= 0)
        {
            Log<LogWindow>(revivalCount <= 0 ? WindowType::Revive : WindowType::Summary);
        }
    }
    else if (empty)
    {
        Log<LogWindow>(WindowType::Summary);
    }
    else if (hero->healthCurrent <= 0)
    {
        // The hero cannot fall in the tutorial.
        hero->healthCurrent = hero->HealthMax() / 2;
    }

    turnKillCount = 0;
    Log<LogFlush>();
    EventActionLogQueued.Raise();
    PrepareTurn();
}

// ---- End of battle ----

bool ArenaManager::VictoryMain() const
{
    // With no objectives at all this is true, since all_of holds for an empty range.
    return std::all_of(objectives.begin(), objectives.end(), [](const Objective& o) { return o.remaining == 0; });
}

bool ArenaManager::VictorySide() const
{
    return stage != nullptr && StageContent(*stage).rewardSide.has_value() && ArenaEmpty() && remainingTimer >= 0;
}

void ArenaManager::ReviveHero()
{
    if (hero == nullptr)
    {
        return;
    }
    const int32_t healthMax = hero->HealthMax();
    hero->healthCurrent = static_cast<int32_t>(std::floor(static_cast<double>(healthMax) * 0.5));
    hero->staminaCurrent = hero->StaminaMax();
    // Once this is above 0, PerformTurn answers the next fall with the summary instead of another
    // revival.
    revivalCount += 1;
    // Everything shown follows the revived hero at once.
    PrepareTurn();
}

void ArenaManager::CompleteBattle()
{
    if (stage != nullptr && VictoryMain())
    {
        hooks->CompleteStage(*stage, VictorySide());
    }
    // The tutorial moves on whether or not the battle was won.
    if (!hooks->TutorialFinished())
    {
        hooks->TutorialCompleteStep();
    }
}

// ---- Debug ----

void ArenaManager::DebugForceFullWin()
{
    for (Objective& objective : objectives)
    {
        objective.remaining = 0;
    }
    // The slots stay, empty.
    std::fill(enemies.begin(), enemies.end(), nullptr);
    // Together with the emptied slots this meets VictorySide's conditions, provided the stage has
    // a side reward.
    remainingTimer = 1;
    hooks->OpenWindow(WindowType::Summary);
}

// Wins the main objectives only: the negative timer rules out the side victory.
void ArenaManager::DebugForceWin()
{
    for (Objective& objective : objectives)
    {
        objective.remaining = 0;
    }
    remainingTimer = -1;
    hooks->OpenWindow(WindowType::Summary);
}

void ArenaManager::DebugForceLose()
{
    for (Objective& objective : objectives)
    {
        objective.remaining = 1;
    }
    remainingTimer = -1;
    hooks->OpenWindow(WindowType::Summary);
}

void ArenaManager::DebugInfiniteHealth()
{
    if (hero == nullptr)
    {
        return;
    }
    infiniteHealth = !infiniteHealth;
    // Switching on adds the bonus to the present health; switching off returns to the full maximum
    // and not to the health held before.
    hero->healthCurrent = infiniteHealth ? hero->healthCurrent + Infinite : hero->HealthMax();
    PrepareTurn();
}

void ArenaManager::DebugInfiniteStamina()
{
    if (hero == nullptr)
    {
        return;
    }
    infiniteStamina = !infiniteStamina;
    hero->staminaCurrent = infiniteStamina ? hero->staminaCurrent + Infinite : hero->StaminaMax();
    PrepareTurn();
}

void ArenaManager::DebugFullMana(Weapon& weapon)
{
    weapon.manaCurrent = weapon.manaNext = weapon.ManaMax();
    PrepareTurn();
}

void ArenaManager::DebugFullMana()
{
    for (Weapon* weapon : weapons)
    {
        if (weapon != nullptr)
        {
            weapon->manaCurrent = weapon->manaNext = weapon->ManaMax();
        }
    }
    PrepareTurn();
}

// ---- Weapon abilities ----

void ArenaManager::UseWeapon(int32_t index)
{
    // Using a weapon takes no turn: the timer, the enemies' waits and their attacks are untouched.
    // A call with a bad index, an empty slot or too little mana returns without a trace.
    if (hero == nullptr || index < 0 || index >= static_cast<int32_t>(weapons.size()) || weapons[index] == nullptr)
    {
        return;
    }
    Weapon& weapon = *weapons[index];
    if (weapon.manaCurrent < weapon.ManaMax())
    {
        return;
    }
    actionLogs.clear();
    // Mana above the maximum is lost.
    weapon.manaCurrent = 0;

    const std::string& ability = weapon.AbilityMain();
    const int32_t power = weapon.AbilityPower();
    // The mana is already spent at this point, so an ability that matches no branch still costs
    // it, raises the event and resets the chain.
    if (ability == BattleIds::Add)
    {
        hooks->PlaySound("attack_buff");
        AddStatus(weapon.Color(), weapon.AbilityStatus(), power);
    }
    else if (ability == BattleIds::Convert)
    {
        hooks->PlaySound("attack_buff");
        ConvertStatus(weapon.Color(), weapon.AbilityStatus(), power);
    }
    else if (ability == BattleIds::RegenStamina)
    {
        hooks->PlaySound("combat_gain_health");
        StaminaRegen(power);
    }
    else if (ability == BattleIds::RegenMana)
    {
        hooks->PlaySound("combat_spell_charge");
        ManaRegen(weapon, weapon.AbilityTarget(), power);
    }
    else if (ability == BattleIds::Cleanse)
    {
        hooks->PlaySound("combat_cleanse");
        Cleanse(power);
    }
    else if (ability == BattleIds::RegenLife)
    {
        HealthRegen(power);
    }
    else if (ability == BattleIds::Damage)
    {
        hooks->PlaySound("combat_spell");
        DealDmg(weapon.Color(), weapon.AbilityTarget(), power);
    }

    EventActionLogQueued.Raise();
    grid->ResetChain(true);
}

// Expects cells that hold a block, which both callers ensure. Shuffling before a stable sort makes
// the choice random within each rank: with a count of 3, two plain blocks and two debuffed ones,
// both plain blocks go and one debuffed block is drawn. Each chosen block is replaced, so its
// colour can change too.
void ArenaManager::SetStatuses(std::vector<Cell*> candidates, BlockColor color, BlockStatus status, int32_t count)
{
    BattleRandom::Shuffle(candidates);
    // Plain blocks first, then debuffed, then buffed; shuffled within each group.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Cell* a, const Cell* b) {
        const auto rank = [](const Cell* cell) { return !cell->block->HasStatus() ? 0 : cell->block->HasBuff() ? 2 : 1; };
        return rank(a) < rank(b);
    });
    const size_t take = std::min(candidates.size(), static_cast<size_t>(std::max(0, count)));
    for (size_t i = 0; i < take; ++i)
    {
        candidates[i]->SetBlock(Block::Make(color, status));
        candidates[i]->BlockChanged();
    }
}

void ArenaManager::AddStatus(BlockColor color, BlockStatus status, int32_t count)
{
    std::vector<Cell*> candidates;
    for (Cell* cell : grid->GetCells())
    {
        if (cell->block && cell->block->color == color && cell->block->status != status)
        {
            candidates.push_back(cell);
        }
    }
    SetStatuses(std::move(candidates), color, status, count);
}

// Draws on blocks of other colours and turns them into the weapon's colour, while AddStatus keeps
// to blocks that already have it. Colourless blocks are left out, and so are those that already
// carry the status.
void ArenaManager::ConvertStatus(BlockColor color, BlockStatus status, int32_t count)
{
    std::vector<Cell*> candidates;
    for (Cell* cell : grid->GetCells())
    {
        if (cell->block && cell->block->color != BlockColor::Colorless && cell->block->color != color &&
            cell->block->status != status)
        {
            candidates.push_back(cell);
        }
    }
    SetStatuses(std::move(candidates), color, status, count);
}

void ArenaManager::Cleanse(int32_t count)
{
    std::vector<Cell*> candidates;
    for (Cell* cell : grid->GetCells())
    {
        // An empty cell counts as having no status, so it is never a candidate and the block can
        // be read without a check below.
        const BlockStatus status = cell->block ? cell->block->status : BlockStatus::None;
        if (status == BlockStatus::Thorns || status == BlockStatus::Drain || status == BlockStatus::Freeze)
        {
            candidates.push_back(cell);
        }
    }
    BattleRandom::Shuffle(candidates);
    const size_t take = std::min(candidates.size(), static_cast<size_t>(std::max(0, count)));
    for (size_t i = 0; i < take; ++i)
    {
        candidates[i]->SetBlock(Block::Make(candidates[i]->block->color, BlockStatus::None));
        candidates[i]->BlockChanged();
    }
}

void ArenaManager::StaminaRegen(int32_t count)
{
    // Never lowers a value already above the maximum (the debug bonus).
    const int32_t raised = std::min(hero->staminaCurrent + count, hero->StaminaMax());
    hero->staminaCurrent = std::max(hero->staminaCurrent, raised);
}

void ArenaManager::HealthRegen(int32_t count)
{
    // The gain stops at the maximum, so 20 points at 95 of 100 give 5, and it is 0 when the debug
    // bonus already puts health above it. Current and next rise together to keep the preview in
    // step.
    const int32_t gain = std::max(0, std::min(count, hero->HealthMax() - hero->healthCurrent));
    hero->healthCurrent += gain;
    hero->healthNext += gain;
    Log<LogHeroHeal>(hero->healthCurrent, hero->healthNext);
}

void ArenaManager::ManaRegen(const Weapon& origin, AbilityTarget target, int32_t count)
{
    std::vector<Weapon*> others;
    for (Weapon* weapon : weapons)
    {
        // The weapon being used never refills itself.
        if (weapon != nullptr && weapon != &origin)
        {
            others.push_back(weapon);
        }
    }
    if (target == AbilityTarget::Random)
    {
        if (others.empty())
        {
            return;
        }
        Weapon* chosen = others[BattleRandom::Index(static_cast<int>(others.size()))];
        others = {chosen};
    }
    else if (target != AbilityTarget::All)
    {
        // Not a target this ability accepts: nothing happens.
        return;
    }
    for (Weapon* weapon : others)
    {
        // Mana already above the maximum is kept, since the outer max never lowers it.
        const int32_t raised = std::min(weapon->manaCurrent + count, weapon->ManaMax());
        weapon->manaCurrent = std::max(weapon->manaCurrent, raised);
    }
}

void ArenaManager::DealDmg(BlockColor color, AbilityTarget target, int32_t count)
{
    std::vector<int32_t> targets;
    if (target == AbilityTarget::All)
    {
        for (size_t i = 0; i < enemies.size(); ++i)
        {
            if (enemies[i])
            {
                targets.push_back(static_cast<int32_t>(i));
            }
        }
    }
    else if (target == AbilityTarget::Random)
    {
        std::vector<int32_t> occupied;
        for (size_t i = 0; i < enemies.size(); ++i)
        {
            if (enemies[i])
            {
                occupied.push_back(static_cast<int32_t>(i));
            }
        }
        if (!occupied.empty())
        {
            targets.push_back(occupied[BattleRandom::Index(static_cast<int>(occupied.size()))]);
        }
    }
    else if (target == AbilityTarget::First)
    {
        // Slot 0 is the front enemy, because kills are followed by SpawnEnemies, which closes the
        // gaps.
        if (!enemies.empty() && enemies[0])
        {
            targets.push_back(0);
        }
    }
    if (targets.empty())
    {
        // No enemy to hit, or a target rule this ability does not know: nothing happens.
        return;
    }

    for (int32_t index : targets)
    {
        Enemy& enemy = *enemies[index];
        const int32_t exponent = ArenaConstants::ColorMultiplier(color, enemy.color);
        const float factor = ArenaConstants::Effectiveness(content->Constants().weaknessMultiplier, exponent);
        // Weapon damage and boosts play no part here, only the ability's power and the colour
        // factor. A power of 15 at a factor of 1.5 gives 22.5, cut to 22.
        const int32_t damage = ToDamage(static_cast<float>(count) * factor);
        const int32_t from = enemy.healthCurrent;
        enemy.healthCurrent -= damage;
        Log<LogEnemyDamage>(index, from, enemy.healthCurrent, exponent);
    }
    // Deaths are handled after all the damage is dealt, so the log shows every hit first. The
    // target indices hold throughout, as enemies change slots only in SpawnEnemies.
    for (size_t i = 0; i < enemies.size(); ++i)
    {
        if (enemies[i] && enemies[i]->healthCurrent <= 0)
        {
            HealFromOverkill(*enemies[i], true);
            KillEnemy(static_cast<int32_t>(i));
        }
    }
    Log<LogFlush>();
    SpawnEnemies();
    // Still empty after SpawnEnemies means the queue has run out as well, so the battle is over
    // without waiting for a turn.
    if (ArenaEmpty())
    {
        hooks->OpenWindow(WindowType::Summary);
    }
}

} // namespace State
