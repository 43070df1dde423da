/*
 * Turns battle records, segments, blocks and the grid into JSON whose keys keep the order they are
 * assigned in. Records walks a log and hands each entry to Record, which finds the concrete type
 * by casting and uses Attack, Block and Cell for nested values. Enumeration values go through
 * Name, so text and numbers are chosen in one place. Grid stands apart: it packs each row into one
 * line of text instead of nested objects. No state is kept between calls.
 */
#include "tools/battlesim/LogJson.h"

#include "game/foundation/EnumInfo.h"

#include <string>

namespace Tools
{

using Json = nlohmann::ordered_json;
using namespace State;

namespace
{
// Takes the first entry whose value matches. A value without an entry comes out as its number, so
// it still gives usable text.
template <typename E>
std::string Name(E value)
{
    for (const auto& entry : EnumEntries(value))
    {
        if (entry.value == value)
        {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(value));
}

// Only the types with a case here get a name. Another window type is written as its number until
// it is given a case.
std::string WindowName(WindowType type)
{
    switch (type)
    {
    case WindowType::Summary: return "Summary";
    case WindowType::Revive: return "Revive";
    default: return std::to_string(static_cast<int>(type));
    }
}
} // namespace

Json LogJson::Cell(CellPos pos)
{
    Json json = Json::object();
    json["row"] = pos.row;
    json["col"] = pos.col;
    return json;
}

Json LogJson::Block(const State::Block& block)
{
    Json json = Json::object();
    json["color"] = Name(block.color);
    json["intensity"] = block.intensity;
    json["status"] = Name(block.status);
    return json;
}

Json LogJson::Attack(const State::Attack& attack)
{
    Json json = Json::object();
    // Set to an array up front, so a segment without cells writes [] and not null.
    json["cells"] = Json::array();
    for (const CellPos& pos : attack.cells)
    {
        json["cells"].push_back(Cell(pos));
    }
    json["color"] = Name(attack.color);
    Json statuses = Json::object();
    // The position in the array is the numeric value of the status. Zero counts are left out:
    // counts of 0, 2, 0 give a single entry, named after the status with value 1.
    for (size_t i = 0; i < attack.statuses.size(); ++i)
    {
        if (attack.statuses[i] != 0)
        {
            statuses[Name(static_cast<BlockStatus>(i))] = attack.statuses[i];
        }
    }
    json["statuses"] = statuses;
    json["stackIndex"] = attack.stackIndex;
    json["multiplier"] = attack.Multiplier();
    json["mana"] = attack.Mana();
    return json;
}

// The casts are tried in order and the first match wins, so a record type derived from another one
// listed here has to be tested before its base. The casts work on a pointer because a failed
// pointer cast gives null, while a failed reference cast would throw. A new record type needs its
// own branch to have its fields written.
Json LogJson::Record(const LogAction& record)
{
    Json json = Json::object();
    const LogAction* r = &record;
    if (dynamic_cast<const LogFlush*>(r))
    {
        json["type"] = "LogFlush";
    }
    else if (auto* a = dynamic_cast<const LogHeroAttack*>(r))
    {
        json["type"] = "LogHeroAttack";
        // The record must hold a segment, as the pointer is followed without a test.
        json["attack"] = Attack(*a->attack);
    }
    else if (auto* d = dynamic_cast<const LogHeroDamage*>(r))
    {
        json["type"] = "LogHeroDamage";
        json["health"] = d->health;
        json["next"] = d->next;
    }
    else if (auto* h = dynamic_cast<const LogHeroHeal*>(r))
    {
        json["type"] = "LogHeroHeal";
        json["health"] = h->health;
        json["next"] = h->next;
    }
    else if (auto* s = dynamic_cast<const LogHeroStamina*>(r))
    {
        json["type"] = "LogHeroStamina";
        json["from"] = s->from;
        json["to"] = s->to;
    }
    else if (auto* m = dynamic_cast<const LogWeaponMana*>(r))
    {
        json["type"] = "LogWeaponMana";
        json["full"] = m->full;
        json["index"] = m->index;
    }
    else if (auto* sp = dynamic_cast<const LogEnemySpawn*>(r))
    {
        json["type"] = "LogEnemySpawn";
        json["index"] = sp->index;
    }
    else if (auto* mv = dynamic_cast<const LogEnemyMove*>(r))
    {
        json["type"] = "LogEnemyMove";
        json["from"] = mv->from;
        json["to"] = mv->to;
    }
    else if (auto* at = dynamic_cast<const LogEnemyAttack*>(r))
    {
        json["type"] = "LogEnemyAttack";
        json["index"] = at->index;
    }
    else if (auto* w = dynamic_cast<const LogEnemyWait*>(r))
    {
        json["type"] = "LogEnemyWait";
        json["index"] = w->index;
    }
    else if (auto* ed = dynamic_cast<const LogEnemyDamage*>(r))
    {
        json["type"] = "LogEnemyDamage";
        json["effectiveness"] = ed->effectiveness;
        json["from"] = ed->from;
        json["index"] = ed->index;
        json["to"] = ed->to;
    }
    else if (auto* de = dynamic_cast<const LogEnemyDeath*>(r))
    {
        json["type"] = "LogEnemyDeath";
        json["index"] = de->index;
    }
    else if (auto* wi = dynamic_cast<const LogWindow*>(r))
    {
        json["type"] = "LogWindow";
        json["windowType"] = WindowName(wi->windowType);
    }
    else if (auto* cm = dynamic_cast<const LogCellMove*>(r))
    {
        json["type"] = "LogCellMove";
        // A move without a block writes null, so the key is present either way.
        json["block"] = cm->block ? Block(*cm->block) : Json(nullptr);
        json["cell"] = Cell(cm->cell);
        json["rows"] = cm->rows;
    }
    else if (auto* cd = dynamic_cast<const LogCellDebuff*>(r))
    {
        json["type"] = "LogCellDebuff";
        json["cell"] = Cell(cd->cell);
    }
    else
    {
        // An unlisted type still yields an object, which keeps the array built by Records as long
        // as the log.
        json["type"] = "Unknown";
    }
    return json;
}

Json LogJson::Records(const ActionLog& log)
{
    Json json = Json::array();
    for (const auto& record : log)
    {
        json.push_back(Record(*record));
    }
    return json;
}

Json LogJson::Grid(const GridManager& grid)
{
    Json rows = Json::array();
    for (int32_t row = 0; row < grid.Rows(); ++row)
    {
        std::string text;
        for (int32_t col = 0; col < grid.Cols(); ++col)
        {
            const State::Cell* cell = grid.GetCell(row, col);
            if (col > 0)
            {
                text += ' ';
            }
            // A missing cell and a cell without a block both become "-", so later tokens keep
            // their column. The separator is added before this test for the same reason: red,
            // empty, blue frozen at intensity 2 reads "Red - Blue/Freeze2".
            if (cell == nullptr || !cell->block)
            {
                text += "-";
                continue;
            }
            text += Name(cell->block->color);
            // Intensity is shown only behind a status, and only when it is not 0. A block without
            // a status shows its colour alone, whatever its intensity.
            if (cell->block->status != BlockStatus::None)
            {
                text += '/';
                text += Name(cell->block->status);
                if (cell->block->intensity != 0)
                {
                    text += std::to_string(cell->block->intensity);
                }
            }
        }
        rows.push_back(text);
    }
    return rows;
}

} // namespace Tools
