#pragma once

#include "game/content/tables/ItemStack.h"
#include "game/presentation/core/WindowType.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace State
{

class Hero;
class Weapon;

// The tutorial's calls into the screens and the battle rules, which are built on top of the game
// state. The defaults do nothing and report no window; start-up installs the real ones once those
// services exist, and tests record them.
class TutorialHooks
{
public:
    using WindowType = Presentation::WindowType;
    using ItemStack = Content::Common::ItemStack;

    virtual ~TutorialHooks() = default;

    // Puts the variant registered under a template id in place of the ordinary screen of its window
    // type; a type already replaced is left as it is.
    virtual void InjectWindow(std::string_view /*templateId*/) {}
    // Puts the ordinary screen of a replaced type back and destroys the variant.
    virtual void WithdrawWindow(WindowType /*windowType*/) {}
    // The window types whose ordinary screens are replaced now, in ascending order.
    virtual std::vector<WindowType> ReplacedWindows() { return {}; }
    // Whether the window registered for a type is open.
    virtual bool IsWindowOpen(WindowType /*windowType*/) { return false; }
    // Queues opening a window without an open record.
    virtual void OpenWindow(WindowType /*windowType*/) {}
    // Queues closing every opening of a window type.
    virtual void CloseAllWindows(WindowType /*windowType*/) {}
    // Shows a chest's rewards (already granted) in the chest popup; `onClose` runs when it closes.
    virtual void ShowChest(const std::string& /*chestId*/, const std::vector<ItemStack>& /*rewards*/,
                           std::function<void()> /*onClose*/)
    {
    }

    // The loadout's weapons by slot (null for an empty slot).
    virtual std::array<Weapon*, 4> LoadoutWeapons() { return {}; }
    // Makes a hero the loadout's hero.
    virtual void SetLoadoutHero(Hero* /*hero*/) {}
    // Puts a weapon (or nothing) into a loadout slot.
    virtual void SetLoadoutWeapon(Weapon* /*weapon*/, int /*slot*/) {}
    // Fills a loadout weapon's current and predicted mana.
    virtual void FillMana(Weapon& /*weapon*/) {}

    // The hooks in use.
    static TutorialHooks& Current();
    // Replaces the hooks; none restores the defaults. Returns the previous ones.
    static std::unique_ptr<TutorialHooks> Set(std::unique_ptr<TutorialHooks> hooks);
};

} // namespace State
