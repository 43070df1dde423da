/*
 * Adds the battle's windows to the screens' root and ties them to the window manager, the settings
 * popup, the tutorial and the arena. Each window is a component on its own full-size rectangle,
 * and its widget tree waits for first use. The window manager has to exist before
 * RegisterBattleScreens runs, otherwise the windows are created but stay unregistered.
 * InstallBattleHooks is a separate step that needs the arena.
 */
#include "game/presentation/screens/battle/BattleScreens.h"

#include "game/battle/ArenaManager.h"
#include "game/presentation/core/TutorialBlueprint.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/BattleAbilityWindow.h"
#include "game/presentation/screens/battle/BattleWindow.h"
#include "game/presentation/screens/battle/PresentationBattleHooks.h"
#include "game/presentation/screens/battle/ReviveWindow.h"
#include "game/presentation/screens/battle/SummaryWindow.h"
#include "game/presentation/screens/battle/TutorialBattleWindow.h"
#include "game/presentation/screens/settings/SettingsWindow.h"

namespace Presentation::Battle
{

namespace
{

// The battle's screens show only once a battle starts: built then, not while the game starts.
template <class T> T& AddWindowBuiltOnFirstUse(Engine::UI::Widget& windows, const std::string& name)
{
    auto& rect = windows.Add<Engine::UI::Widget>(name);
    rect.Stretch();
    T& window = rect.GetNode().AddComponent<T>();
    // The lambda keeps the concrete type T, so the Build of that very window class runs when the
    // window is first needed.
    window.BuildOnFirstUse([&window] { window.Build(); });
    return window;
}

} // namespace

void RegisterBattleScreens(Engine::UI::Widget& windows)
{
    Window& battle = AddWindowBuiltOnFirstUse<BattleWindow>(windows, "Battle");
    Window& summary = AddWindowBuiltOnFirstUse<SummaryWindow>(windows, "Summary");
    Window& revive = AddWindowBuiltOnFirstUse<ReviveWindow>(windows, "Revive");
    Window& ability = AddWindowBuiltOnFirstUse<BattleAbilityWindow>(windows, "BattleAbility");
    // The settings popup's "leave battle" asks the battle screen for its confirmation.
    Screens::SettingsWindow::SetBattleLeaver(
        [](Window& window) -> std::function<void()>
        {
            // A window of another class gives an empty function, which tells the caller there is
            // no battle to leave.
            auto* screen = dynamic_cast<BattleWindow*>(&window);
            if (screen == nullptr)
            {
                return {};
            }
            // The returned action may be kept and run later, so it holds a handle and looks the
            // window up again instead of trusting a raw pointer.
            Engine::Ref<Window> held(screen);
            return [held]
            {
                if (auto* live = dynamic_cast<BattleWindow*>(held.Get()))
                {
                    live->ActionLeave();
                }
            };
        });
    // The tutorial's battle screen, built when the tutorial puts it in place of the ordinary one.
    TutorialBlueprint::Register(
        TutorialBattleWindow::templateId, WindowType::Battle,
        [](Engine::UI::Widget& parent) -> Window&
        { return AddWindowBuiltOnFirstUse<TutorialBattleWindow>(parent, "TutorialBattle"); });
    // The manager keeps the first registration of a type. The tutorial's screen shares the Battle
    // type, so it goes to the blueprint above and is not registered here.
    if (auto* manager = WindowManager::Existing())
    {
        manager->Register(battle);
        manager->Register(summary);
        manager->Register(revive);
        manager->Register(ability);
    }
}

void InstallBattleHooks()
{
    // Static storage keeps the hooks alive until the program ends, so the arena can go on calling
    // them after this function returns.
    static PresentationBattleHooks hooks;
    State::ArenaManager::Instance()->SetHooks(hooks);
}

} // namespace Presentation::Battle
