#pragma once

#include "app/automation/CommandLine.h"

namespace App
{

// One run of the game with the given options; returns the process's exit code.
int RunGame(const AppOptions& options);

} // namespace App
