/*
 * Checks id lookups in the asset manager and the reading of grid templates from JSON. The
 * fixture's tests fill the manager singleton either by handing it lists directly or by putting
 * factories in the static asset catalogue and running the start-up sequence, then look items up by
 * id. The malformed and cell-order cases call the parser directly and need no game runtime. The
 * last test joins the two halves: it loads the game's own grids and reads them back through the
 * manager.
 */
#include "game/presentation/core/AssetCatalogue.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/GridTemplate.h"
#include "game/presentation/core/GridTemplateLoader.h"

#include "engine/core/UnobservedErrors.h"
#include "engine/io/Resources.h"
#include "support/GameRuntime.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

using Presentation::AssetCatalogue;
using Presentation::AssetManager;
using Presentation::AudioClip;
using Presentation::GridTemplate;
using Presentation::Sprite;
using Presentation::SpriteList;

namespace
{
class AssetManagerTest : public Testing::GameRuntimeTest
{
protected:
    // The catalogue is filled through static calls and belongs to no fixture object, so entries
    // added by one test are cleared here before the next one starts.
    void TearDown() override
    {
        AssetCatalogue::Clear();
        GameRuntimeTest::TearDown();
    }

    static std::shared_ptr<const Sprite> MakeSprite(std::string id) { return std::make_shared<Sprite>(Sprite{std::move(id)}); }
    static std::shared_ptr<const AudioClip> MakeClip(std::string path)
    {
        return std::make_shared<AudioClip>(AudioClip{std::move(path)});
    }
};
} // namespace

TEST_F(AssetManagerTest, TheFirstListToRegisterAnIdWinsAndLookupsAreExact)
{
    SpriteList first;
    // Both lists hold "icon_soft", with catalogue ids "a" and "c". The lookup must still give "a"
    // after the second list, while that list's new id "icon_orbs" is added as usual.
    first.list = {{"icon_soft", MakeSprite("a")}, {"icon_hard", MakeSprite("b")}};
    SpriteList second;
    second.list = {{"icon_soft", MakeSprite("c")}, {"icon_orbs", MakeSprite("d")}};
    AssetManager& assets = *AssetManager::Instance();
    assets.HandleAssetList(first);
    assets.HandleAssetList(second);
    EXPECT_EQ(assets.GetSprite("icon_soft")->catalogueId, "a");
    EXPECT_EQ(assets.GetSprite("icon_orbs")->catalogueId, "d");
    EXPECT_EQ(assets.GetSprite("Icon_Soft"), nullptr);
    // The cast selects the overload that takes a pointer to the id; a null id gives null, like an
    // unknown one.
    EXPECT_EQ(assets.GetAudioClip(static_cast<const std::string*>(nullptr)), nullptr);
    EXPECT_EQ(assets.GetTemplate("stage_99"), nullptr);
    // The result has one slot for each requested id, in request order, so the unknown second id
    // leaves a null in the middle instead of shortening the list.
    auto many = assets.GetSprites({"icon_hard", "missing", "icon_soft"});
    ASSERT_EQ(many.size(), 3u);
    EXPECT_EQ(many[0]->catalogueId, "b");
    EXPECT_EQ(many[1], nullptr);
}

TEST_F(AssetManagerTest, SoundsRotateTheirVariantsOrDrawOne)
{
    Presentation::AudioClipList sounds;
    sounds.audioMixerGroup = Presentation::SoundMixerGroup::Music;
    sounds.list = {{"single", {MakeClip("s.wav")}}, {"triple", {MakeClip("x1.wav"), MakeClip("x2.wav"), MakeClip("x3.wav")}}};
    AssetManager& assets = *AssetManager::Instance();
    assets.Register(sounds);
    auto* single = assets.GetAudioClip("single");
    EXPECT_EQ(single->Next()->resourcePath, "s.wav");
    EXPECT_EQ(single->Next()->resourcePath, "s.wav");
    auto* triple = assets.GetAudioClip("triple");
    EXPECT_EQ(triple->MixerGroup(), Presentation::SoundMixerGroup::Music);
    std::vector<std::string> order;
    // Four steps through three variants show the wrap: x1, x2, x3 and x1 again.
    for (int i = 0; i < 4; ++i)
    {
        order.push_back(triple->Next()->resourcePath);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"x1.wav", "x2.wav", "x3.wav", "x1.wav"}));

    auto random = std::make_unique<Testing::ScriptedRandom>();
    // The scripted numbers are positions in the current rotation x2, x3, x1: 2 picks x1 and 0
    // picks x2. If the single sound took a draw it would use up the 2, and the first triple draw
    // would give x2 instead.
    random->ints = {2, 0};
    Engine::ScopedRandomSource scripted(std::move(random));
    // The rotation is now x2, x3, x1; a draw leaves it as it is.
    // A sound of one variant takes no draw, so that sounds leave the game's random sequence alone.
    EXPECT_EQ(single->Random()->resourcePath, "s.wav");
    EXPECT_EQ(triple->Random()->resourcePath, "x1.wav");
    EXPECT_EQ(triple->Random()->resourcePath, "x2.wav");
    EXPECT_EQ(triple->Clips().front()->resourcePath, "x2.wav");
}

TEST_F(AssetManagerTest, StartUpLoadsTheBuiltInListsThenTheLabelledOnes)
{
    AssetCatalogue::AddResource("InitialAssets/Music", [] {
        auto list = std::make_shared<Presentation::AudioClipList>();
        list->list = {{"MusicMenu", {MakeClip("menu.wav")}}};
        return list;
    });
    AssetCatalogue::AddLabelled("AssetManager", [] {
        auto list = std::make_shared<SpriteList>();
        list->list = {{"icon_soft", MakeSprite("soft")}};
        return list;
    });
    AssetCatalogue::AddLabelled("Other", [] { return std::make_shared<SpriteList>(); });
    // Loading the lists is itself a start-up step, so it has to be added, like the catalogue
    // entries above, before the sequence is started.
    State::InitManager::AddProjectStep("assets", [] { AssetManager::Instance()->Init(); });
    State::InitManager::Instance()->Init();
    // The limit of 40 rounds turns a start-up that never completes into failed lookups below
    // instead of an endless loop.
    for (int i = 0; i < 40 && State::InitManager::Current() < State::InitPhase::Completed; ++i)
    {
        Frames();
    }
    EXPECT_NE(AssetManager::Instance()->GetAudioClip("MusicMenu"), nullptr);
    EXPECT_NE(AssetManager::Instance()->GetSprite("icon_soft"), nullptr);
    EXPECT_EQ(AssetManager::Instance()->GetBlueprint("popup_button"), nullptr); // no prefab list: skipped
}

TEST(GridTemplateTest, CellsAreReadRowAfterRow)
{
    // With three columns, row 1 and column 2 is block 1 * 3 + 2 = 5 counting from zero, the one
    // with colour 6 and status 3. Row 0, column 1 is block 1, with colour 2. Row 2 lies past the
    // two rows and gives an empty optional.
    GridTemplate grid = GridTemplate::FromJson(
        R"({"cols":3,"rows":2,"blocks":[{"color":1,"status":0},{"color":2,"status":0},{"color":3,"status":0},
                                          {"color":4,"status":0},{"color":5,"status":0},{"color":6,"status":3}]})");
    ASSERT_TRUE(grid.At(1, 2).has_value());
    EXPECT_EQ(grid.At(1, 2)->color, Content::BlockColor::Yellow);
    EXPECT_EQ(grid.At(1, 2)->status, Content::BlockStatus::Freeze);
    EXPECT_EQ(grid.At(0, 1)->color, Content::BlockColor::Blue);
    EXPECT_FALSE(grid.At(2, 0).has_value());
}

TEST(GridTemplateTest, MalformedTemplatesAreRefused)
{
    // In turn: text that does not parse, one block for two cells, a colour value of 9, a negative
    // column count, and a block without its status. Each must surface as std::invalid_argument,
    // the plain parse failure included.
    for (const char* text : {"not json", R"({"cols":2,"rows":1,"blocks":[{"color":1,"status":0}]})",
                             R"({"cols":1,"rows":1,"blocks":[{"color":9,"status":0}]})",
                             R"({"cols":-1,"rows":1,"blocks":[]})", R"({"cols":1,"rows":1,"blocks":[{"color":1}]})"})
    {
        EXPECT_THROW(GridTemplate::FromJson(text), std::invalid_argument) << text;
    }
}

TEST_F(AssetManagerTest, TheGamesOwnGridsLoadAsStageTemplates)
{
    // Catches errors that are reported rather than thrown, so a grid that fails to load quietly
    // still fails the test.
    Engine::UnobservedErrors::Capture errors;
    auto list = Presentation::GridTemplateLoader::Load();
    AssetManager::Instance()->HandleAssetList(*list);
    EXPECT_TRUE(errors.Messages().empty());
    for (int stage = 1; stage <= 4; ++stage)
    {
        const std::string id = "stage_" + std::to_string(stage);
        auto grid = AssetManager::Instance()->GetTemplateAs<GridTemplate>(id);
        ASSERT_NE(grid, nullptr) << id;
        // The block count must match rows times columns, since cells are found by their position
        // in one flat list.
        EXPECT_EQ(grid->blocks.size(), static_cast<size_t>(grid->rows * grid->cols)) << id;
    }
    EXPECT_EQ(AssetManager::Instance()->GetTemplate("stage_99"), nullptr);
}
