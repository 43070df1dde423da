#include "game/presentation/screens/stages/StageScreens.h"

#include "engine/render/SpriteCatalogue.h"
#include "engine/ui/UiSystem.h"
#include "game/content/tables/ContentStages.h"
#include "game/presentation/core/AssetList.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/OfferTimer.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/PopupWindow.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/presentation/screens/settings/SettingsWindow.h"
#include "game/presentation/screens/stages/DailyRewardDisplay.h"
#include "game/presentation/screens/stages/EnemyDetailsWindow.h"
#include "game/presentation/screens/stages/StageDetailsWindow.h"
#include "game/presentation/screens/stages/StageListWindow.h"

#include <algorithm>

namespace Presentation::Screens
{

namespace
{

// Pages of twelve nodes (the content ends each page on a boss), as many as there are stages.
std::vector<int> PageSizes()
{
    constexpr int perPage = 12;
    // The scene is built before the stage manager has its stages; the content has them all.
    const auto* content = Content::ContentStages::Instance();
    int count = content != nullptr ? static_cast<int>(content->data.size()) : 0;
    std::vector<int> pages;
    while (count > 0)
    {
        pages.push_back(std::min(count, perPage));
        count -= perPage;
    }
    if (pages.empty())
    {
        pages.push_back(0);
    }
    return pages;
}

void AddDailyDisplay(Engine::UI::Widget& map)
{
    auto& root = map.Add<Engine::UI::Widget>("DailyReward");
    Kit::Place(root, {0.5f, 0}, {0, 355}, {520, 70});
    auto& display = root.GetNode().AddComponent<DailyRewardDisplay>();
    auto& amount = Kit::AddLabel(root, "Amount", {0, 0.5f}, {0, 0}, {230, 70}, 40);
    amount.pivot = {0, 0.5f};
    display.amountLabel = &Kit::FontLabelOf(amount);
    display.timer = &Kit::AddCountdown(root, "Timer", {1, 0.5f}, {0, 0}, {290, 70}, 40);
}

// Until the asset lists name the drawn sprites, the registry takes every sprite of the catalogue
// under its own id, so that the shared item displays find theirs.
void RegisterCatalogueSprites()
{
    const auto* ui = Engine::UI::UiSystem::Current();
    const auto* catalogue = ui != nullptr ? ui->Sprites() : nullptr;
    auto* assets = AssetManager::Instance();
    if (catalogue == nullptr || assets == nullptr)
    {
        return;
    }
    SpriteList list;
    for (uint32_t i = 0; i < catalogue->Count(); ++i)
    {
        const std::string& id = catalogue->IdAt(i);
        if (assets->GetSprite(id, false) == nullptr)
        {
            list.list.push_back({id, std::make_shared<Sprite>(Sprite{id})});
        }
    }
    assets->Register(list);
}

} // namespace

StageListWindow& BuildStageList(Engine::UI::Widget& windows, const WindowMaker<StageListWindow>& maker)
{
    auto& map = StageListWindow::Build(windows, PageSizes(), maker);
    map.WhenBuilt(
        [&map]
        {
            if (auto* widget = map.GetNode().GetComponent<Engine::UI::Widget>())
            {
                AddDailyDisplay(*widget);
            }
        });
    return map;
}

void RegisterStageScreens(Engine::UI::Widget& windows)
{
    RegisterCatalogueSprites();
    // The map and the stage popup are built when first shown: a new player's first map is the
    // tutorial's own.
    auto& map = BuildStageList(windows, WindowMaker<StageListWindow>::PutOff());
    auto& stage = StageDetailsWindow::Build(windows, WindowMaker<StageDetailsWindow>::PutOff());
    auto& enemy = EnemyDetailsWindow::Build(windows);
    auto& settings = SettingsWindow::Build(windows);
    auto& popup = PopupWindow::Build(windows);
    WindowManager* manager = WindowManager::Instance();
    for (Window* window : std::initializer_list<Window*>{&map, &stage, &enemy, &settings, &popup})
    {
        manager->Register(*window);
    }
}

} // namespace Presentation::Screens
