/*
 * Converts start-up phases to names and back through one table indexed by the enum's value, so its
 * entries must keep the order of InitPhase.
 */
#include "game/state/core/InitPhase.h"

#include <array>

namespace State
{

namespace
{
constexpr std::array<std::string_view, 12> names = {
    "Start",       "InitialAssets", "PrivacyPolicy", "Content",        "Remote",  "Save",
    "ManagerInit", "ManagerLink",   "Assets",        "TutorialInject", "Cleanup", "Completed",
};
} // namespace

std::string_view InitPhaseName(InitPhase phase)
{
    auto index = static_cast<int32_t>(phase);
    // A value cast from outside the enum, such as -1 or 12, would index outside the table.
    if (index < 0 || index >= static_cast<int32_t>(names.size()))
    {
        return {};
    }
    return names[static_cast<size_t>(index)];
}

std::optional<InitPhase> InitPhaseFromName(std::string_view name)
{
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (names[i] == name)
        {
            return static_cast<InitPhase>(i);
        }
    }
    return std::nullopt;
}

} // namespace State
