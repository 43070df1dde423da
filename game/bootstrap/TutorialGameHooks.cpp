/*
 * Carries the tutorial's requests to the window manager and the arena. Each hook that needs one of
 * them looks it up at the moment of the call, and does nothing or gives an empty answer while it
 * does not exist. The only state held here is `variants`, which records the windows swapped for
 * the tutorial, so injecting, withdrawing and listing must go through the same object.
 * RegisterAutomation stands apart: it is static and reads the tutorial manager, not a hooks
 * object.
 */
#include "game/bootstrap/TutorialGameHooks.h"

#include "game/battle/ArenaManager.h"
#include "game/bootstrap/AutomationCommands.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/shop/ChestRewardWindow.h"
#include "game/state/core/InitManager.h"
#include "game/state/tutorial/TutorialManager.h"

#include <memory>

namespace Bootstrap
{

void TutorialGameHooks::InjectWindow(std::string_view templateId)
{
    if (auto* windows = Presentation::WindowManager::Existing())
    {
        variants.Inject(*windows, templateId);
    }
}

void TutorialGameHooks::WithdrawWindow(WindowType windowType)
{
    if (auto* windows = Presentation::WindowManager::Existing())
    {
        variants.Withdraw(*windows, windowType);
    }
}

std::vector<TutorialGameHooks::WindowType> TutorialGameHooks::ReplacedWindows()
{
    // Answered from `variants` alone, so it works without a window manager.
    return variants.Replaced();
}

bool TutorialGameHooks::IsWindowOpen(WindowType windowType)
{
    auto* windows = Presentation::WindowManager::Existing();
    // FindWindow comes first so that IsOpen is asked only about a type that is registered; an
    // unregistered one counts as closed.
    return windows != nullptr && windows->FindWindow(windowType) != nullptr && windows->IsOpen(windowType);
}

void TutorialGameHooks::OpenWindow(WindowType windowType)
{
    if (auto* windows = Presentation::WindowManager::Existing())
    {
        windows->Open(windowType, nullptr, 0);
    }
}

void TutorialGameHooks::CloseAllWindows(WindowType windowType)
{
    // A type that no scene registers has no openings to close.
    auto* windows = Presentation::WindowManager::Existing();
    if (windows != nullptr && windows->FindWindow(windowType) != nullptr)
    {
        windows->CloseAll(windowType);
    }
}

void TutorialGameHooks::ShowChest(const std::string& chestId, const std::vector<ItemStack>& rewards,
                                  std::function<void()> onClose)
{
    // Without a window manager `onClose` is dropped uncalled, so a caller that goes on from it
    // needs the manager to exist.
    if (auto* windows = Presentation::WindowManager::Existing())
    {
        // The rewards are copied, so the caller's list may change or go once this returns; the
        // callback is moved into the data the window receives.
        auto data = std::make_shared<Presentation::Shop::ChestRewardWindow::Data>();
        data->chestId = chestId;
        data->rewards = rewards;
        data->onClose = std::move(onClose);
        windows->Open(WindowType::ChestReward, data, 0);
    }
}

std::array<State::Weapon*, 4> TutorialGameHooks::LoadoutWeapons()
{
    auto* arena = State::ArenaManager::Instance();
    // The array is a copy but its pointers are the arena's own. With no arena all four are null,
    // so callers must test each entry before using it.
    return arena != nullptr ? arena->weapons : std::array<State::Weapon*, 4>{};
}

void TutorialGameHooks::SetLoadoutHero(State::Hero* hero)
{
    if (auto* arena = State::ArenaManager::Instance())
    {
        arena->SetHero(hero);
    }
}

void TutorialGameHooks::SetLoadoutWeapon(State::Weapon* weapon, int slot)
{
    if (auto* arena = State::ArenaManager::Instance())
    {
        arena->SetWeapon(weapon, slot);
    }
}

void TutorialGameHooks::FillMana(State::Weapon& weapon)
{
    if (auto* arena = State::ArenaManager::Instance())
    {
        arena->DebugFullMana(weapon);
    }
}

void TutorialGameHooks::RegisterAutomation()
{
    // The tutorial's place: its phase by name (null before start-up has loaded it) and its step.
    StateSnapshot::Register("tutorial",
                            []
                            {
                                // Looked up anew for each snapshot, so the provider can be
                                // registered before the tutorial exists. Phase() and Step() are
                                // reached only once `state` is set.
                                auto* tutorial = State::TutorialManager::Instance();
                                if (tutorial == nullptr || tutorial->state == nullptr)
                                {
                                    return nlohmann::ordered_json();
                                }
                                // Each inner list is a pair that starts with a string, so the JSON
                                // library builds an object with two members, not an array of
                                // arrays.
                                return nlohmann::ordered_json{
                                    {"phase", std::string(Utility::EnumName(tutorial->Phase()))},
                                    {"step", tutorial->Step()}};
                            });
    // A test tool for scripts of the ordinary game: ends the tutorial as the console's
    // "Force finish" does, once start-up has loaded the tutorial's state; a finished tutorial stays
    // as it is.
    AutomationCommands::Register(
        "finish-tutorial",
        [](const std::vector<std::string>& words) -> std::variant<AutomationCommands::Step, std::string>
        {
            if (!words.empty())
            {
                // The string alternative of the variant refuses the command with a message; the
                // Step alternative below accepts it.
                return std::string("takes no words");
            }
            // Whether the tutorial is loaded is tested when the step runs, not when the command is
            // read. Each path returns a Result, never an empty optional, so an early call fails at
            // once instead of waiting.
            return AutomationCommands::Step(
                []() -> std::optional<AutomationCommands::Result>
                {
                    auto* tutorial = State::TutorialManager::Instance();
                    if (tutorial == nullptr || tutorial->state == nullptr)
                    {
                        return AutomationCommands::Result{false, "the tutorial has not been loaded"};
                    }
                    if (!tutorial->Finished())
                    {
                        tutorial->DebugForceFinish();
                    }
                    return AutomationCommands::Result{};
                });
        });
}

} // namespace Bootstrap
