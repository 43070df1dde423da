/*
 * Adds a command to the automation driver in two stages. The outer lambda checks the words at once
 * and gives back either an error text or a step; the step, when it runs, looks up the managers,
 * refuses with a message if it can't go on, and otherwise opens the chest and shows its popup.
 */
#include "game/bootstrap/ChestAutomation.h"

#include "game/bootstrap/AutomationCommands.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/shop/ChestRewardWindow.h"
#include "game/state/monetization/ChestManager.h"

namespace Bootstrap
{

void ChestAutomation::Register()
{
    // A test tool in place of the shop: opens a chest by its id and presents its rewards.
    AutomationCommands::Register(
        "open-chest",
        [](const std::vector<std::string>& words) -> std::variant<AutomationCommands::Step, std::string>
        {
            if (words.size() != 1)
            {
                return std::string("needs one chest id");
            }
            const std::string id = words[0];
            // The step can run after this call has returned, so it holds its own copy of the id
            // rather than a reference into `words`.
            return AutomationCommands::Step(
                [id]() -> std::optional<AutomationCommands::Result>
                {
                    auto* chests = State::ChestManager::Instance();
                    auto* windows = Presentation::WindowManager::Existing();
                    if (chests == nullptr || windows == nullptr)
                    {
                        return AutomationCommands::Result{false, "the game has not started"};
                    }
                    if (windows->IsOpen(Presentation::WindowType::ChestReward))
                    {
                        return AutomationCommands::Result{false, "the chest popup is open"};
                    }
                    if (chests->GetChestData(id) == nullptr)
                    {
                        return AutomationCommands::Result{false, "no chest " + id};
                    }
                    auto data = std::make_shared<Presentation::Shop::ChestRewardWindow::Data>();
                    data->chestId = id;
                    // The refusals above all come before this call, so a refused command never
                    // reaches OpenChest and no rewards are drawn without a popup to show them.
                    data->rewards = chests->OpenChest(id);
                    windows->Open(Presentation::WindowType::ChestReward, data, 0);
                    return AutomationCommands::Result{};
                });
        });
}

} // namespace Bootstrap
