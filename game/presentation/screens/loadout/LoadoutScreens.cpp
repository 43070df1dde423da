/*
 * Works out which colour tabs the loadout editor needs from the weapon content, then builds the
 * editor with them and registers it with the window manager. The tabs are computed once, at
 * registration, so the content should be loaded by then.
 */
#include "game/presentation/screens/loadout/LoadoutScreens.h"

#include "game/content/tables/ContentWeapons.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/loadout/LoadoutWindow.h"

#include <algorithm>

namespace Presentation::Screens
{

std::vector<Content::BlockColor> LoadoutTabs()
{
    // The colourless tab comes first and is there even without content; the loop skips that colour
    // so it cannot appear twice. The rest follow the enum's entry order, not the weapons' order,
    // and a colour without weapons gets no tab.
    std::vector<Content::BlockColor> tabs{Content::BlockColor::Colorless};
    const auto* content = Content::ContentWeapons::Instance();
    for (const auto& entry : Content::EnumEntries(Content::BlockColor{}))
    {
        const bool used =
            content != nullptr && std::any_of(content->data.begin(), content->data.end(),
                                              [&](const auto& w) { return w.type == entry.value; });
        if (used && entry.value != Content::BlockColor::Colorless)
        {
            tabs.push_back(entry.value);
        }
    }
    return tabs;
}

void RegisterLoadoutScreens(Engine::UI::Widget& windows)
{
    // Built when first shown.
    auto& loadout = LoadoutWindow::Build(windows, LoadoutTabs(), WindowMaker<LoadoutWindow>::PutOff());
    WindowManager::Instance()->Register(loadout);
}

} // namespace Presentation::Screens
