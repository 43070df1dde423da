#pragma once

#include "game/presentation/core/TutorialVariants.h"
#include "game/state/tutorial/TutorialHooks.h"

namespace Bootstrap
{

// The tutorial's calls into the running game: its variants swap through the window manager, its
// chest shows in the chest reward popup, and its loadout and mana go through the arena.
class TutorialGameHooks final : public State::TutorialHooks
{
public:
    void InjectWindow(std::string_view templateId) override;
    void WithdrawWindow(WindowType windowType) override;
    std::vector<WindowType> ReplacedWindows() override;
    bool IsWindowOpen(WindowType windowType) override;
    void OpenWindow(WindowType windowType) override;
    void CloseAllWindows(WindowType windowType) override;
    void ShowChest(const std::string& chestId, const std::vector<ItemStack>& rewards,
                   std::function<void()> onClose) override;
    std::array<State::Weapon*, 4> LoadoutWeapons() override;
    void SetLoadoutHero(State::Hero* hero) override;
    void SetLoadoutWeapon(State::Weapon* weapon, int slot) override;
    void FillMana(State::Weapon& weapon) override;

    // Registers the test tool `finish-tutorial`, which ends the tutorial as the console does.
    static void RegisterAutomation();

private:
    Presentation::TutorialVariants variants;
};

} // namespace Bootstrap
