/*
 * Builds the tutorial overlay at once, but for the tutorial screens only files a factory with
 * TutorialBlueprint. Each factory is kept under a template id from TutorialManager, together with
 * the ordinary window type it replaces, and builds its variant when it is called with a parent
 * widget.
 */
#include "game/presentation/screens/tutorial/TutorialScreens.h"

#include "game/presentation/core/TutorialBlueprint.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/tutorial/TutorialHeroDetailsWindow.h"
#include "game/presentation/screens/tutorial/TutorialHeroListWindow.h"
#include "game/presentation/screens/tutorial/TutorialLoadoutWindow.h"
#include "game/presentation/screens/tutorial/TutorialShopWindow.h"
#include "game/presentation/screens/tutorial/TutorialStageDetailsWindow.h"
#include "game/presentation/screens/tutorial/TutorialStageListWindow.h"
#include "game/presentation/screens/tutorial/TutorialWeaponDetailsWindow.h"
#include "game/presentation/screens/tutorial/TutorialWeaponListWindow.h"
#include "game/presentation/screens/tutorial/TutorialWindow.h"
#include "game/state/tutorial/TutorialManager.h"

#include <string>

namespace Presentation::Tutorial
{

namespace
{
// Variant is a template argument, so the factory lambda needs no captures; the explicit return
// type turns each variant's own reference into a Window reference. The id is turned into a string
// of its own, independent of the view passed in.
template <class Variant> void RegisterVariant(std::string_view templateId, WindowType replaced)
{
    TutorialBlueprint::Register(std::string(templateId), replaced,
                                [](Engine::UI::Widget& parent) -> Window& { return Variant::Build(parent); });
}
} // namespace

void RegisterTutorialScreens(Engine::UI::Widget& windows)
{
    // The window manager must exist before this runs, as its instance is used directly.
    WindowManager::Instance()->Register(TutorialWindow::Build(windows));
    using M = State::TutorialManager;
    // Class, template id and window type have to agree on each line; nothing checks that the
    // variant suits the type it replaces.
    RegisterVariant<TutorialStageListWindow>(M::stageListTemplate, WindowType::StageList);
    RegisterVariant<TutorialStageDetailsWindow>(M::stageDetailsTemplate, WindowType::StageDetails);
    RegisterVariant<TutorialLoadoutWindow>(M::loadoutTemplate, WindowType::Loadout);
    RegisterVariant<TutorialHeroListWindow>(M::heroListTemplate, WindowType::HeroList);
    RegisterVariant<TutorialHeroDetailsWindow>(M::heroDetailsTemplate, WindowType::HeroDetails);
    RegisterVariant<TutorialWeaponListWindow>(M::weaponListTemplate, WindowType::WeaponList);
    RegisterVariant<TutorialWeaponDetailsWindow>(M::weaponDetailsTemplate, WindowType::WeaponDetails);
    RegisterVariant<TutorialShopWindow>(M::shopTemplate, WindowType::Shop);
}

} // namespace Presentation::Tutorial
