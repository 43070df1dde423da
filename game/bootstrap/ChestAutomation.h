#pragma once

namespace Bootstrap
{

// The chests' part of the automation driver: the test tool `open-chest ID`, which opens a chest
// without paying and shows its rewards in the chest reward popup.
class ChestAutomation
{
public:
    // Registers the command.
    static void Register();
};

} // namespace Bootstrap
