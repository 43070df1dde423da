#include "game/bootstrap/GameComposition.h"

#include "engine/io/DataFolders.h"
#include "engine/io/Resources.h"
#include "engine/sdk/ads/MediationOverlay.h"
#include "engine/sdk/analytics/AnalyticsService.h"
#include "engine/sdk/store/StoreStandIn.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/ArenaManager.h"
#include "game/battle/GridManager.h"
#include "game/bootstrap/AutomationCommands.h"
#include "game/bootstrap/BattleAutomation.h"
#include "game/bootstrap/ChestAutomation.h"
#include "game/bootstrap/GameAbilityTextServices.h"
#include "game/bootstrap/PrivacyAutomation.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/bootstrap/StorePurchaseDialog.h"
#include "game/bootstrap/TutorialGameHooks.h"
#include "game/bootstrap/UiSnapshot.h"
#include "game/content/tables/ContentImport.h"
#include "game/content/tables/ContentScriptable.h"
#include "game/content/tables/ContentShop.h"
#include "game/debug/DebugScreens.h"
#include "game/foundation/PersistentAnchor.h"
#include "game/foundation/RecordJson.h"
#include "game/foundation/StorageNotices.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/AssetCatalogue.h"
#include "game/presentation/core/AssetList.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/CurrencyBar.h"
#include "game/presentation/core/GridTemplateLoader.h"
#include "game/presentation/core/InitialDisplay.h"
#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/core/ItemDisplay.h"
#include "game/presentation/core/LoaderDisplay.h"
#include "game/presentation/core/PoolManager.h"
#include "game/presentation/core/SceneAnchor.h"
#include "game/presentation/core/SceneManager.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowBackground.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/bars/HubBar.h"
#include "game/presentation/screens/bars/TopBar.h"
#include "game/presentation/screens/battle/BattleScreens.h"
#include "game/presentation/screens/battle/RewardedAds.h"
#include "game/presentation/screens/heroes/HeroListWindow.h"
#include "game/presentation/screens/heroes/HeroScreens.h"
#include "game/presentation/screens/loadout/LoadoutScreens.h"
#include "game/presentation/screens/popups/PopupWindow.h"
#include "game/presentation/screens/shop/ShopScreens.h"
#include "game/presentation/screens/shop/ShopWindow.h"
#include "game/presentation/screens/stages/StageListWindow.h"
#include "game/presentation/screens/stages/StageScreens.h"
#include "game/presentation/screens/tutorial/TutorialScreens.h"
#include "game/presentation/screens/weapons/WeaponListWindow.h"
#include "game/presentation/screens/weapons/WeaponScreens.h"
#include "game/services/ads/AdManager.h"
#include "game/services/privacy/PrivacyManager.h"
#include "game/services/privacy/PrivacyPopup.h"
#include "game/services/store/IAPManager.h"
#include "game/state/core/DisplaySettings.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/TimeManager.h"
#include "game/state/currency/CurrencyManager.h"
#include "game/state/heroes/HeroManager.h"
#include "game/state/inventory/InventoryManager.h"
#include "game/state/monetization/ChestManager.h"
#include "game/state/monetization/ShopManager.h"
#include "game/state/stages/StageHooks.h"
#include "game/state/stages/StageManager.h"
#include "game/state/tutorial/TutorialHooks.h"
#include "game/state/tutorial/TutorialManager.h"
#include "game/state/weapons/Weapon.h"
#include "game/state/weapons/WeaponManager.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Bootstrap
{

namespace
{
// How far the side margins reach beyond the portrait frame, in the frame's units (a window more
// than three frames wide shows the clear colour beyond).
constexpr float marginWidth = 1200;
// Above every screen, popup and dialog.
constexpr int marginsSortingOrder = 5000;
} // namespace

namespace
{

// The stage manager's calls into the battle rules, the screens and the sound.
class StageWindowHooks final : public State::StageHooks
{
public:
    std::optional<std::string> AttemptArena(const State::Stage& stage) override
    {
        // The stage manager hands out read-only views; the arena keeps the stage it fights.
        auto* own = State::StageManager::Instance()->Find(stage.Id());
        auto* arena = State::ArenaManager::Instance();
        if (own == nullptr || arena == nullptr)
        {
            return "no stage " + stage.Id() + " or no arena";
        }
        if (auto problem = arena->CannotStart(*own))
        {
            return problem;
        }
        // Whatever else fails is refused the same way: nothing throws out of a button or a command.
        try
        {
            arena->AttemptStage(*own);
        }
        catch (const std::exception& error)
        {
            return std::string(error.what());
        }
        return std::nullopt;
    }

    void BattleRefused(const State::Stage& /*stage*/) override
    {
        if (auto* windows = Presentation::WindowManager::Instance())
        {
            auto data = std::make_shared<Presentation::Screens::PopupWindow::Data>();
            data->textId = "battle_cannot_start";
            data->buttons.push_back({"button_confirm", Presentation::PopupButtonStyle::Default, [] {}});
            windows->Open(Presentation::WindowType::GenericPopup, data, 0);
        }
    }

    // The Top layer is closed before the battle window is opened, so nothing in that layer is left
    // from the menus when the battle appears. Without a window manager nothing happens.
    void OpenBattle() override
    {
        if (auto* windows = Presentation::WindowManager::Instance())
        {
            windows->CloseLayer(Presentation::WindowLayer::Top);
            windows->Open(Presentation::WindowType::Battle, nullptr, 0);
        }
    }

    // The id comes as a view and is copied into a string for the sound manager. Without a sound
    // manager the request is dropped.
    void PlaySound(std::string_view soundId, float delaySeconds) override
    {
        if (auto* sound = Presentation::SoundManager::Instance())
        {
            sound->PlayOneShot(std::string(soundId), delaySeconds);
        }
    }
};

// The reward displays learn from the player's rosters which ids are weapons and heroes.
void InstallItemRoster()
{
    Presentation::Generic::ItemDisplay::Roster roster;
    // The manager is looked up at each call, not captured, since the roster is installed before
    // the managers are prepared. A missing manager and an unknown id both give no look, which
    // tells the display that the id is not a weapon.
    roster.findWeapon =
        [](std::string_view id) -> std::optional<Presentation::Generic::ItemDisplay::WeaponLook>
    {
        auto* weapons = State::WeaponManager::Instance();
        const State::Weapon* weapon = weapons != nullptr ? weapons->Find(std::string(id)) : nullptr;
        if (weapon == nullptr)
        {
            return std::nullopt;
        }
        return Presentation::Generic::ItemDisplay::WeaponLook{weapon->IconId(), weapon->Color()};
    };
    // Follows the same rule as the weapon lookup: without a hero manager no id counts as a hero.
    roster.isHero = [](std::string_view id)
    {
        auto* heroes = State::HeroManager::Instance();
        return heroes != nullptr && heroes->Find(std::string(id)) != nullptr;
    };
    Presentation::Generic::ItemDisplay::SetRoster(std::move(roster));
}

// The currency bars read the amounts and their change notices from the currency handlers.
void InstallCurrencyFeed()
{
    // Keeps the null test in one place for the three callbacks below. Each of them captures a copy
    // of this lambda, because they live on in the feed after this function has returned.
    auto handler = [](Content::CurrencyType type) -> State::CurrencyHandler*
    {
        auto* currencies = State::CurrencyManager::Instance();
        return currencies != nullptr ? &currencies->Handle(type) : nullptr;
    };
    Presentation::Generic::CurrencyBar::Feed feed;
    feed.amount = [handler](Content::CurrencyType type) -> int64_t
    {
        State::CurrencyHandler* held = handler(type);
        // A bar that asks before the currency manager exists reads an amount of 0.
        return held != nullptr ? held->Amount() : 0;
    };
    feed.subscribe = [handler](Content::CurrencyType type, std::function<void()> changed) -> uint64_t
    {
        State::CurrencyHandler* held = handler(type);
        // Without a manager `changed` is discarded and 0 is returned in place of a subscription
        // id, so that bar hears of no changes.
        return held != nullptr ? held->AmountChangedEvent.Subscribe(std::move(changed)) : 0;
    };
    feed.unsubscribe = [handler](Content::CurrencyType type, uint64_t id)
    {
        // A bar may let go after the currency manager has gone; then there is nothing to
        // unsubscribe from and the call does nothing.
        if (State::CurrencyHandler* held = handler(type))
        {
            held->AmountChangedEvent.Unsubscribe(id);
        }
    };
    Presentation::Generic::CurrencyBar::SetFeed(std::move(feed));
}

// The store stand-in the game made last (the automation driver's `store-dialog` reaches it).
std::weak_ptr<Engine::Sdk::StoreStandIn>& CurrentStore()
{
    static std::weak_ptr<Engine::Sdk::StoreStandIn> store;
    return store;
}

// The store stand-in: its catalogue prices every store product of the shop content at its
// reference price, its ledger lies in the data folder, and on the desktop it asks in a dialog.
std::shared_ptr<Engine::Sdk::StoreSdk> MakeStore()
{
    auto store = std::make_shared<Engine::Sdk::StoreStandIn>();
    CurrentStore() = store;
    std::map<std::string, Engine::Sdk::StoreStandIn::Price> catalogue;
    if (const auto* shop = Content::ContentShop::Instance())
    {
        for (const auto& product : shop->iaps)
        {
            catalogue[product.bundleId] = {product.refPrice, "USD"};
        }
    }
    store->SetCatalogue(std::move(catalogue));
    store->SetLedgerFile(Engine::DataFolders::PersistentData() / "store-ledger.json");
    if (GameComposition::storeDialog)
    {
        store->SetChooser(StorePurchaseDialog::Chooser());
    }
    return store;
}

// The battle's end windows and the shop show their ads through the ad manager and hear of closed and failed
// ads.
void InstallRewardedAds()
{
    using Presentation::Battle::RewardedAds;
    RewardedAds::canShow = []
    {
        auto* ads = External::AdManager::Instance();
        return ads != nullptr && ads->CanShowRewardedAd();
    };
    RewardedAds::tryShow = [](const std::string& rewardType, std::function<void()> onReward)
    {
        auto* ads = External::AdManager::Instance();
        return ads != nullptr && ads->TryShowRewardedAd(rewardType, std::move(onReward));
    };
    // The shop's ad offer watches the same ads.
    State::ShopManager::SetRewardedAds({[] { return RewardedAds::canShow(); },
                                        [](const std::string& rewardType, std::function<void()> onReward)
                                        { return RewardedAds::tryShow(rewardType, std::move(onReward)); }});
    static const bool forwarded = []
    {
        External::AdManager::RewardedCloseEvent().Subscribe([] { RewardedAds::ClosedEvent().Raise(); });
        External::AdManager::RewardedShowFailureEvent().Subscribe(
            [] { RewardedAds::ShowFailureEvent().Raise(); });
        return true;
    }();
    (void)forwarded;
}

// Each content table's problem: missing, unreadable or holding values the game cannot play.
template <typename... Table> std::vector<std::string> ContentProblems()
{
    std::vector<std::string> problems;
    auto check = [&](auto* table)
    {
        using T = std::remove_pointer_t<decltype(table)>;
        if (T::Instance() == nullptr)
        {
            problems.push_back(T::LoadProblem());
        }
    };
    (check(static_cast<Table*>(nullptr)), ...);
    return problems;
}

// The tables start-up checks, in the order their problems are named. They are read ahead on one
// thread: a table's read is a fraction of a millisecond, and a thread for each cost more than it saved.
template <typename... Table> struct TableList
{
    static std::vector<std::string> Problems() { return ContentProblems<Table...>(); }
    static void ReadAhead() { Content::ReadAhead<Table...>(); }
};
using StartupTables = TableList<Content::ContentBlocks, Content::ContentConstants, Content::ContentEnemies,
                                Content::ContentHeroes, Content::ContentStages, Content::ContentWeapons,
                                Content::ContentChests, Content::ContentShop>;

// Start-up's check of the content: every table loads, or start-up stops at its `Content` phase with
// an error that names each table that did not.
Engine::Task<> CheckContent()
{
    auto problems = StartupTables::Problems();
    if (!problems.empty())
    {
        std::string text = "The content cannot be used:";
        for (const auto& problem : problems)
        {
            text += " " + problem + ";";
        }
        text.pop_back();
        throw std::runtime_error(text);
    }
    co_return;
}

// Hands a hub screen its tab of the hub bar.
template <typename Screen>
void GiveHubButton(const Presentation::Screens::HubBar::Built& hub, Presentation::WindowType type)
{
    auto* manager = Presentation::WindowManager::Existing();
    auto* screen = manager != nullptr ? dynamic_cast<Screen*>(manager->RegisteredWindow(type)) : nullptr;
    auto button = hub.buttons.find(type);
    if (screen != nullptr && button != hub.buttons.end())
    {
        screen->hubButton = button->second;
    }
}

// The game's sounds of one group: every WAV in the resources' sounds folder under its file name.
// Music ids are capitalised ("MusicMenu"); every other sound is an effect.
std::shared_ptr<const Presentation::AssetList> SoundList(Presentation::SoundMixerGroup group)
{
    auto list = std::make_shared<Presentation::AudioClipList>();
    list->audioMixerGroup = group;
    std::vector<std::string> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::PathOf("sounds"), error))
    {
        const std::filesystem::path& file = entry.path();
        const std::string id = file.stem().string();
        const bool music = !id.empty() && id.front() >= 'A' && id.front() <= 'Z';
        if (file.extension() == ".wav" && music == (group == Presentation::SoundMixerGroup::Music))
        {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids)
    {
        auto clip =
            std::make_shared<Presentation::AudioClip>(Presentation::AudioClip{"sounds/" + id + ".wav"});
        list->list.push_back({id, {std::move(clip)}});
    }
    return list;
}

using State::InitManager;

// Tells the player, once and in their language, what the storage met at start-up and whether their
// progress was kept: one popup over the map.
void ShowStorageNotices(Presentation::WindowManager& windows)
{
    std::vector<std::string> notices = Utility::StorageNotices::Take();
    if (notices.empty())
    {
        return;
    }
    auto data = std::make_shared<Presentation::Screens::PopupWindow::Data>();
    if (notices.size() == 1)
    {
        data->textId = notices.front();
    }
    else
    {
        for (const auto& id : notices)
        {
            data->text +=
                (data->text.empty() ? "" : "\n\n") + QOV::Localization::LocalizationManager::GetText(id);
        }
    }
    data->buttons.push_back({"button_confirm", Presentation::PopupButtonStyle::Blue, nullptr});
    windows.Open(Presentation::WindowType::GenericPopup, data, 0);
}
} // namespace

void GameComposition::Register(Engine::Runtime& runtime)
{
    // The screens are laid out for a 1080 x 1920 portrait frame: a wider window shows it whole,
    // centred between side margins.
    if (auto* ui = Engine::UI::UiSystem::Current())
    {
        ui->GetScreen().SetFrameAspect(1080.0f / 1920.0f);
    }
    RegisterProjectSetup();
    RegisterScenes(runtime);
    RegisterSnapshot();
    BattleAutomation::Register();
    ChestAutomation::Register();
    TutorialGameHooks::RegisterAutomation();
    // A test tool: headless runs buy without asking; this makes the store ask in its dialog.
    AutomationCommands::Register(
        "store-dialog",
        [](const std::vector<std::string>& words) -> std::variant<AutomationCommands::Step, std::string>
        {
            if (!words.empty())
            {
                return std::string("takes no words");
            }
            return AutomationCommands::Step(
                []() -> std::optional<AutomationCommands::Result>
                {
                    auto store = CurrentStore().lock();
                    if (!store)
                    {
                        return AutomationCommands::Result{false, "the store has not been made"};
                    }
                    store->SetChooser(StorePurchaseDialog::Chooser());
                    return AutomationCommands::Result{};
                });
        });
    PrivacyAutomation::Register();
}

void GameComposition::RegisterProjectSetup()
{
    // A content table asked to load through start-up makes the `Content` phase wait for it.
    Content::ContentLoading::joinContentPhase = [](Engine::SharedTask<> task)
    { InitManager::WaitForAt(State::InitPhase::Content, std::move(task)); };
    // The content tables first: every later step reads them.
    InitManager::AddProjectStep(
        "content",
        [] { InitManager::WaitForAt(State::InitPhase::Content, Engine::SharedTask<>(CheckContent())); });
    // Display settings: single touch, a screen that never sleeps, 60 frames per second.
    InitManager::AddProjectStep("display",
                                []
                                {
                                    State::DisplaySettings::multiTouchEnabled = false;
                                    State::DisplaySettings::sleepTimeout = State::DisplaySettings::neverSleep;
                                    State::DisplaySettings::targetFrameRate = 60;
                                });
    // The services, each created on first access, in this order.
    InitManager::AddProjectStep(
        "assets",
        []
        {
            // The built-in templates: the age gate's popup shows before the labelled lists are loaded.
            Presentation::AssetCatalogue::AddResource(
                std::string(Presentation::AssetManager::InitialBlueprintsPath),
                []
                {
                    auto list = std::make_shared<Presentation::BlueprintList>();
                    list->list.push_back({std::string(External::Privacy::PrivacyPopup::BlueprintId),
                                          External::Privacy::PrivacyPopup::Template()});
                    return list;
                });
            // The authored battle grids are one of the labelled lists.
            Presentation::AssetCatalogue::AddLabelled(
                std::string(Presentation::AssetManager::AssetManagerLabel),
                [] { return Presentation::GridTemplateLoader::Load(); }, "grids");
            // The music comes with the first assets, the effects with the rest.
            Presentation::AssetCatalogue::AddResource(
                std::string(Presentation::AssetManager::InitialMusicPath),
                [] { return SoundList(Presentation::SoundMixerGroup::Music); });
            Presentation::AssetCatalogue::AddLabelled(
                std::string(Presentation::AssetManager::AssetManagerLabel),
                [] { return SoundList(Presentation::SoundMixerGroup::Effect); }, "sounds");
            Presentation::AssetManager::Instance()->Init();
        });
    InitManager::AddProjectStep("pools", [] { Presentation::PoolManager::Instance()->Init(); });
    InitManager::AddProjectStep("save",
                                []
                                {
                                    auto* save = State::SaveManager::Instance();
                                    // Delayed saves wait for the tutorial's end.
                                    save->SetTutorialFinishedQuery(
                                        []
                                        {
                                            auto* tutorial = State::TutorialManager::Instance();
                                            return tutorial != nullptr &&
                                                   tutorial->Phase() == State::TutorialPhase::End;
                                        });
                                    save->Init();
                                });
    InitManager::AddProjectStep("scenes", [] { Presentation::SceneManager::Instance()->Init(); });
    InitManager::AddProjectStep("sound", [] { Presentation::SoundManager::Instance()->Init(); });
    InitManager::AddProjectStep("time", [] { State::TimeManager::Instance()->Init(); });
    // The order of preparation fixes the order of every manager's Init and then Link.
    InitManager::AddProjectStep("managers",
                                []
                                {
                                    State::StageHooks::Set(std::make_unique<StageWindowHooks>());
                                    InstallCurrencyFeed();
                                    InstallItemRoster();
                                    State::AbilityTextServices::Set(
                                        std::make_unique<GameAbilityTextServices>());
                                    Presentation::WindowManager::Instance()->Prepare();
                                    Presentation::Battle::InstallBattleHooks();
                                    State::ArenaManager::Instance()->Prepare();
                                    State::ChestManager::Instance()->Prepare();
                                    State::CurrencyManager::Instance()->Prepare();
                                    State::GridManager::Instance();
                                    State::HeroManager::Instance()->Prepare();
                                    State::InventoryManager::Instance()->Prepare();
                                    State::StageManager::Instance()->Prepare();
                                    State::WeaponManager::Instance()->Prepare();
                                });
    InitManager::AddProjectStep("tutorial",
                                []
                                {
                                    State::TutorialHooks::Set(std::make_unique<TutorialGameHooks>());
                                    State::TutorialManager::Instance()->Init();
                                });
    InitManager::AddProjectStep("privacy", [] { External::Privacy::PrivacyManager::Instance()->Init(); });
    // The analytics service's events go to the data folder (the ad impressions are sent straight to it).
    InitManager::AddProjectStep("analytics",
                                []
                                {
                                    Engine::Sdk::AnalyticsService::Instance().SetEventLog(
                                        Engine::DataFolders::PersistentData() / "analytics.jsonl");
                                });
    InitManager::AddProjectStep("monetization",
                                []
                                {
                                    auto* purchases = External::IAP::IAPManager::Instance();
                                    purchases->SetStore(MakeStore());
                                    purchases->Prepare();
                                    // On the desktop the mediation stand-in asks the developer how each of
                                    // its ads ends.
                                    Engine::Sdk::MediationOverlay::Install();
                                    External::AdManager::Instance()->Prepare();
                                    InstallRewardedAds();
                                    State::ShopManager::Instance()->Prepare();
                                });
    InitManager::AddProjectStep("sprite_tags", [] { Presentation::Generic::InlineSpriteTag::Init(); });
    InitManager::AddProjectStep("sort", [] { Utility::PersistentAnchor::Sort(); });

    InitManager::SetCompletion(
        []
        {
            if (auto* windows = Presentation::WindowManager::Instance())
            {
                windows->Open(Presentation::WindowType::StageList, nullptr, 0);
                ShowStorageNotices(*windows);
            }
        });
}

namespace
{

// In a window wider than the portrait frame, margins in the game's style fill the sides from the
// first frame on (the loading display included). They hang outside the frame's edges above every
// screen, so that nothing sliding out of the frame shows and no press beside it reaches the screens.
void BuildMargins(Engine::Scene& persistent)
{
    auto& margins = Engine::UI::UiSystem::CreateRoot(persistent, "Margins");
    margins.MakeCanvas(marginsSortingOrder);
    for (const bool left : {true, false})
    {
        auto& side = margins.Add<Engine::UI::Image>(left ? "Left" : "Right");
        side.SetAnchors({left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 1});
        side.pivot = {left ? 1.0f : 0.0f, 0.5f};
        side.sizeDelta = {marginWidth, 0};
        side.SetSprite(left ? "ui_margin_left" : "ui_margin_right");
    }
}

} // namespace

void GameComposition::ReadContentAhead()
{
    StartupTables::ReadAhead();
}

void GameComposition::RegisterScenes(Engine::Runtime& runtime)
{
    runtime.RegisterScene(
        std::string(Presentation::SceneManager::initialLoaderScene),
        [](Engine::Scene& scene)
        {
            Engine::Node& root = scene.AddRoot("InitialLoader");
            root.AddComponent<Presentation::SceneAnchor>(std::vector<Engine::Ref<Presentation::Window>>{},
                                                         std::vector<Engine::Ref<Presentation::Hideable>>{});
            BuildMargins(root.GetRuntime().PersistentScene());
            // The look lies in the persistent scene, as the display outlives this scene.
            auto& display = root.AddChild("InitialDisplay").AddComponent<Presentation::InitialDisplay>();
            display.SetView(Presentation::InitialDisplay::BuildView(root.GetRuntime().PersistentScene()));
        });
    runtime.RegisterScene(
        std::string(Presentation::SceneManager::sceneLoaderScene),
        [](Engine::Scene& scene)
        {
            auto& overlay = scene.AddRoot("LoaderDisplay").AddComponent<Presentation::LoaderDisplay>();
            overlay.SetView(Presentation::LoaderDisplay::BuildView(scene.GetRuntime().PersistentScene()));
        });
    runtime.RegisterScene(
        std::string(Presentation::SceneManager::mainScene),
        [](Engine::Scene& scene)
        {
            Engine::Node& root = scene.AddRoot("Main");
            // The screens' tree: the shared dim lies among the windows' canvases by its sorting order.
            Engine::UI::Widget& windows = Engine::UI::UiSystem::CreateRoot(scene, "Windows");
            // One root canvas: the windows' own canvases and the dim sort inside it and keep their
            // rectangles.
            windows.MakeCanvas(0);
            auto& dim = windows.Add<Engine::UI::Button>("Dim");
            dim.Stretch();
            auto& shade = dim.Add<Engine::UI::Image>("Shade");
            shade.Stretch();
            shade.color = Engine::Render::Color::Black();
            dim.GetNode().AddComponent<Presentation::WindowBackground>();
            Presentation::Battle::RegisterBattleScreens(windows);
            Presentation::Screens::RegisterStageScreens(windows);
            Presentation::Screens::RegisterWeaponScreens(windows);
            Presentation::Screens::RegisterHeroScreens(windows);
            Presentation::Screens::RegisterLoadoutScreens(windows);
            Presentation::Shop::RegisterShopScreens(windows);
            Presentation::Tutorial::RegisterTutorialScreens(windows);
            if (debugConsole)
            {
                Debugs::RegisterDebugScreens(windows, debugConsoleFont);
            }
            // The menus' bars, once every screen is registered: the hub bar has a tab for each main screen.
            auto& currencyBar = Presentation::Screens::TopBar::Build(windows);
            auto hub = Presentation::Screens::HubBar::Build(windows);
            GiveHubButton<Presentation::Screens::StageListWindow>(hub, Presentation::WindowType::StageList);
            GiveHubButton<Presentation::Screens::WeaponListWindow>(hub, Presentation::WindowType::WeaponList);
            GiveHubButton<Presentation::Screens::HeroListWindow>(hub, Presentation::WindowType::HeroList);
            GiveHubButton<Presentation::Shop::ShopWindow>(hub, Presentation::WindowType::Shop);
            root.AddComponent<Presentation::SceneAnchor>(
                std::vector<Engine::Ref<Presentation::Window>>{},
                std::vector<Engine::Ref<Presentation::Hideable>>{&currencyBar, hub.bar});
        });
}

void GameComposition::RegisterSnapshot()
{
    StateSnapshot::Register(
        "phase", [] { return nlohmann::json(std::string(State::InitPhaseName(InitManager::Current()))); });
    // The save record exactly as the save service would write it now.
    StateSnapshot::Register(
        "save",
        []
        {
            return nlohmann::ordered_json::parse(
                Utility::Serialization::RecordJson::Write(State::SaveManager::Instance()->state()));
        });
    StateSnapshot::Register("ui",
                            []
                            {
                                auto* ui = Engine::UI::UiSystem::Current();
                                return ui != nullptr ? UiSnapshot::Tree(*ui) : nlohmann::json::object();
                            });
    StateSnapshot::Register(
        "windows",
        []
        {
            // Not before start-up has made the window manager in its place.
            auto* windows = InitManager::Started() ? Presentation::WindowManager::Instance() : nullptr;
            return windows != nullptr ? UiSnapshot::Windows(*windows) : nlohmann::json::object();
        });
    // A test tool in place of the settings' language list: switches the game to a language by its id.
    AutomationCommands::Register(
        "language",
        [](const std::vector<std::string>& words) -> std::variant<AutomationCommands::Step, std::string>
        {
            if (words.size() != 1)
            {
                return std::string("needs one language id");
            }
            const auto languages = QOV::Localization::LocalizationManager::GetAllDefinedLanguages();
            if (std::find(languages.begin(), languages.end(), words[0]) == languages.end())
            {
                return "no language " + words[0];
            }
            const std::string id = words[0];
            return AutomationCommands::Step(
                [id]() -> std::optional<AutomationCommands::Result>
                {
                    QOV::Localization::LocalizationManager::SwitchTo(id);
                    QOV::Localization::LocalizationManager::ForceRefreshLabels();
                    return AutomationCommands::Result{};
                });
        });
    // The automation driver's `idle` waits while windows open or close, and while the dim fades.
    AutomationCommands::RegisterBusy("windows",
                                     []
                                     {
                                         auto* windows = InitManager::Started()
                                                             ? Presentation::WindowManager::Instance()
                                                             : nullptr;
                                         return windows != nullptr && windows->IsBusy();
                                     });
    AutomationCommands::RegisterBusy("dim",
                                     []
                                     {
                                         auto* windows = InitManager::Started()
                                                             ? Presentation::WindowManager::Instance()
                                                             : nullptr;
                                         auto* dim = windows != nullptr ? windows->Background() : nullptr;
                                         return dim != nullptr && dim->IsMoving();
                                     });
}

} // namespace Bootstrap
