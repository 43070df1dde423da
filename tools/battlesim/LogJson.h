#pragma once

#include "game/battle/ArenaManager.h"

#include <nlohmann/json.hpp>

namespace Tools
{

// The action-log records as JSON: {"type": "LogHeroAttack", ...its fields by name}, cells as
// {"row", "col"}, enumerations by name.
class LogJson
{
public:
    // One record.
    static nlohmann::ordered_json Record(const State::LogAction& record);
    // Every record of a log, in order.
    static nlohmann::ordered_json Records(const State::ActionLog& log);
    // A segment: its cells, colour, counts per status, multiplier and mana.
    static nlohmann::ordered_json Attack(const State::Attack& attack);
    // A cell position.
    static nlohmann::ordered_json Cell(State::CellPos pos);
    // A block: colour, status, intensity.
    static nlohmann::ordered_json Block(const State::Block& block);
    // The grid, one text per row, one token per cell ("Red", "Blue/Freeze2", "Colorless/Rock").
    static nlohmann::ordered_json Grid(const State::GridManager& grid);
};

} // namespace Tools
