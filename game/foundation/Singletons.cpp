/*
 * Collects reset callbacks and runs them in registration order, keeping them for later runs.
 */
#include "game/foundation/Singletons.h"

#include <vector>

namespace Utility
{

namespace
{
std::vector<std::function<void()>>& Resets()
{
    // Function-local, so it exists even for calls made during static initialisation.
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void Singletons::AddReset(std::function<void()> reset)
{
    Resets().push_back(std::move(reset));
}

void Singletons::ResetForTests()
{
    for (auto& reset : Resets())
    {
        reset();
    }
}

} // namespace Utility
