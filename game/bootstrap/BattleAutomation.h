#pragma once

namespace Bootstrap
{

// The battle's parts of the automation driver: the `chain R,C R,C...` command (rows and columns
// from 0, drawn through the grid view's own input), the "battle" busy test (a replay running) and
// the `/battle` part of the state snapshot (hero, weapons, enemies, chain, grid), and the test tool
// `attempt-stage ID` that starts a stage's battle without the map.
class BattleAutomation
{
public:
    // Registers the command, the busy test and the snapshot part.
    static void Register();
};

} // namespace Bootstrap
