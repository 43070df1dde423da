/*
 * Gives the automation driver two shop commands, one that opens a chest and shows its rewards and
 * one that scrolls the shop. The handlers check only the form of their words; whether the chest
 * exists or the shop is open is tested when the step runs. Both steps finish in a single call,
 * with success or a reason.
 */
#include "game/bootstrap/ChestAutomation.h"

#include "game/bootstrap/AutomationCommands.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/shop/ChestRewardWindow.h"
#include "game/presentation/screens/shop/ShopWindow.h"
#include "game/state/monetization/ChestManager.h"

#include <charconv>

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
            // The step outlives this call, so it captures its own copy of the id.
            const std::string id = words[0];
            return AutomationCommands::Step(
                [id]() -> std::optional<AutomationCommands::Result>
                {
                    auto* chests = State::ChestManager::Instance();
                    auto* windows = Presentation::WindowManager::Existing();
                    if (chests == nullptr || windows == nullptr)
                    {
                        return AutomationCommands::Result{false, "the game has not started"};
                    }
                    // This test and the next come before OpenChest, so a refused command has
                    // opened no chest.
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
                    // The rewards are fetched once and handed to the popup with the chest id, so
                    // the data must be complete before the window is opened with it.
                    data->rewards = chests->OpenChest(id);
                    windows->Open(Presentation::WindowType::ChestReward, data, 0);
                    return AutomationCommands::Result{};
                });
        });

    // Scrolls the shop's column to a fraction of its length (1 the top, 0 the bottom).
    AutomationCommands::Register(
        "scroll-shop",
        [](const std::vector<std::string>& words) -> std::variant<AutomationCommands::Step, std::string>
        {
            float fraction = -1;
            // The count is tested first, so words[0] is not read from an empty list. Both ends of
            // the range are allowed: 0 and 1 pass, 1.5 is refused.
            if (words.size() != 1 ||
                std::from_chars(words[0].data(), words[0].data() + words[0].size(), fraction).ec !=
                    std::errc() ||
                fraction < 0 || fraction > 1)
            {
                return std::string("needs a fraction from 0 to 1");
            }
            return AutomationCommands::Step(
                [fraction]() -> std::optional<AutomationCommands::Result>
                {
                    auto* windows = Presentation::WindowManager::Existing();
                    auto* shop = windows != nullptr ? dynamic_cast<Presentation::Shop::ShopWindow*>(
                                                          windows->FindWindow(Presentation::WindowType::Shop))
                                                    : nullptr;
                    // A missing window manager, shop or scroll view each ends as null here, so the
                    // one test below covers them all.
                    auto* scroll = shop != nullptr ? shop->mainScroll.Get() : nullptr;
                    // The view can exist while its screen is hidden, hence the second condition.
                    if (scroll == nullptr || !scroll->ActiveInHierarchy())
                    {
                        return AutomationCommands::Result{false, "the shop is not open"};
                    }
                    // Stopped first, as motion left from an earlier scroll could carry the column
                    // away from the position set next.
                    scroll->StopMovement();
                    scroll->SetNormalizedPosition({0, fraction});
                    return AutomationCommands::Result{};
                });
        });
}

} // namespace Bootstrap
