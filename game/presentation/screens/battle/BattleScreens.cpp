#include "game/presentation/screens/battle/BattleScreens.h"

#include "game/battle/ArenaManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/BattleAbilityWindow.h"
#include "game/presentation/screens/battle/BattleWindow.h"
#include "game/presentation/screens/battle/PresentationBattleHooks.h"
#include "game/presentation/screens/battle/ReviveWindow.h"
#include "game/presentation/screens/battle/SummaryWindow.h"

namespace Presentation::Battle
{

namespace
{

template <class T>
T& AddWindow(Engine::UI::Widget& windows, const std::string& name)
{
    auto& rect = windows.Add<Engine::UI::Widget>(name);
    rect.Stretch();
    T& window = rect.GetNode().AddComponent<T>();
    window.Build();
    return window;
}

} // namespace

void RegisterBattleScreens(Engine::UI::Widget& windows)
{
    Window& battle = AddWindow<BattleWindow>(windows, "Battle");
    Window& summary = AddWindow<SummaryWindow>(windows, "Summary");
    Window& revive = AddWindow<ReviveWindow>(windows, "Revive");
    Window& ability = AddWindow<BattleAbilityWindow>(windows, "BattleAbility");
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
    static PresentationBattleHooks hooks;
    State::ArenaManager::Instance()->SetHooks(hooks);
}

} // namespace Presentation::Battle
