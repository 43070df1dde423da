#pragma once

#include "game/battle/ArenaManager.h"
#include "game/battle/ResourceBattleHooks.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tools
{

// The content one simulation reads.
struct SimContent
{
    State::BattleContent battle;
    const std::vector<State::ParsedHero>* heroes = nullptr;
    const std::vector<State::ParsedWeapon>* weapons = nullptr;
    const std::vector<State::ParsedStage>* stages = nullptr;
    std::vector<std::string> startingHeroes;
    std::vector<std::string> startingWeapons;
};

// What a chain would change this turn: the values the arena's preview shows for it.
struct ChainPreview
{
    int32_t heroHealth = 0;
    int32_t heroStamina = 0;
    // Per enemy slot; 0 for an empty slot.
    std::vector<int32_t> enemyHealth;
    // Per weapon slot; 0 for an empty slot.
    std::array<int32_t, 4> mana{};
};

// How a simulated battle ended.
struct SimOutcome
{
    bool victoryMain = false;
    bool victorySide = false;
    int32_t turns = 0;
    int32_t heroHealth = 0;
    // "summary", "revive" (the hero fell), "max_turns" or "chains_end".
    std::string end;
};

// Plays one battle headless: a new player's loadout (the first starting hero and the starting
// weapons at level 1, missing colours filled from the weapon table), chains from a file or chosen
// by a bounded search, and every step's records as JSON.
class BattleSimulator
{
public:
    explicit BattleSimulator(SimContent content);
    ~BattleSimulator();

    // Starts the stage; false with the reason when the stage or the loadout is missing.
    bool Start(const std::string& stageId, std::string& error);
    // Plays a chains file: one turn a line ("r,c r,c ..."), an empty line a pass, "weapon N" fires
    // slot N. False with the line and reason when a line does not read, a cell is refused (and why)
    // or weapon N is not full.
    bool PlayChains(std::istream& lines, int32_t maxTurns, std::string& error);
    // Plays with the search until the battle ends or maxTurns turns have passed.
    void PlayAuto(int32_t maxTurns);
    // The outcome so far.
    SimOutcome Outcome() const;
    // Every step's JSON so far and the outcome.
    nlohmann::ordered_json Result() const;
    // Whether each step's records and grid are kept for Result() (on by default).
    void SetRecording(bool on) { recording = on; }
    // Whether PlayAuto picks its chains with FindChainInOrder instead of FindChain.
    void SetReferenceSearch(bool on) { referenceSearch = on; }
    // The arena being played.
    State::ArenaManager& Arena() { return *arena; }

    // Draws a chain through the grid's input operations; false at the first refused cell.
    bool Draw(const std::vector<State::CellPos>& cells);
    // The chain the search picks for the current grid (empty to pass): depth first, cells of the
    // same colour first, from every cell with an equal share of a third of maxNodes scored chains,
    // then deeper from the five cells whose chains scored best with the rest. Each chain is grown
    // and previewed by the search itself (as PreviewChain does, one cell's change at a time) and
    // scored like the turn it would play: damage, kills, the hero's health (weighed double the
    // reference's), mana, with more for a weapon it fills, stamina weighed as the chains it would
    // pay for later (more so when little is left), and far less for a chain after which the hero
    // falls.
    std::vector<State::CellPos> FindChain(int32_t maxNodes = 300, int32_t maxLength = 10);
    // The search's own preview of a chain, grown cell by cell with the grid's rules; nothing when
    // those rules refuse one of its cells. Equal to the arena's preview of the same chain drawn.
    std::optional<ChainPreview> PreviewChain(const std::vector<State::CellPos>& cells) const;
    // The first search: depth first from the cells in grid order until maxNodes chains are
    // scored (far slower; kept as the reference the benchmark compares with).
    std::vector<State::CellPos> FindChainInOrder(int32_t maxNodes = 4000, int32_t maxLength = 10);
    // Fires every full weapon; true when one of them ended the battle.
    bool FireFullWeapons();
    // Resolves a turn with the current chain; true when the battle ended.
    bool Turn(const std::vector<State::CellPos>& chain);

private:
    class Hooks;
    void Record(const std::string& kind, nlohmann::ordered_json extra);
    // The hero's health and stamina, each weapon's mana and each enemy's health and wait.
    nlohmann::ordered_json StateJson() const;
    // Why Draw refused the cells it was given last.
    std::string RefusalText(const std::vector<State::CellPos>& cells) const;
    // The reference's score of the arena's preview: damage, kills, the hero's health, mana, stamina.
    double Score() const;
    bool Ended() const { return !end.empty(); }

    SimContent content;
    std::unique_ptr<Hooks> hooks;
    State::HeroState heroRoster;
    State::WeaponState weaponRoster;
    State::StageState stageRoster;
    std::vector<std::unique_ptr<State::Hero>> heroes;
    std::vector<std::unique_ptr<State::Weapon>> weapons;
    std::unique_ptr<State::Stage> stage;
    std::unique_ptr<State::ArenaManager> arena;
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    int32_t turns = 0;
    std::string end;
    bool recording = true;
    State::ChainRefusal refusal = State::ChainRefusal::None;
    size_t refusedAt = 0;
    bool referenceSearch = false;
};

} // namespace Tools
