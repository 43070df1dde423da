#include "engine/scene/Runtime.h"
#include "game/foundation/CreationHelper.h"
#include "game/foundation/MonoSingleton.h"
#include "game/foundation/PersistentAnchor.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/Singletons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Sample
{
class SaveManager : public Utility::MonoSingleton<SaveManager>
{
};

class Bridge : public QOV::Singleton<Bridge>
{
};
} // namespace Sample

namespace
{
class SingletonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utility::Singletons::ResetForTests();
        runtime = std::make_unique<Engine::Runtime>();
    }
    void TearDown() override
    {
        runtime.reset();
        Utility::Singletons::ResetForTests();
    }

    static std::vector<std::string> AnchorChildren()
    {
        std::vector<std::string> names;
        Engine::Node& anchor = Utility::PersistentAnchor::Get();
        for (size_t i = 0; i < anchor.ChildCount(); ++i)
        {
            names.push_back(anchor.Child(i).Name());
        }
        return names;
    }

    std::unique_ptr<Engine::Runtime> runtime;
};
} // namespace

TEST_F(SingletonTest, InstanceIsCreatedOnceUnderThePersistentRootAndNeverAgainOnceDestroyed)
{
    Sample::SaveManager* first = Sample::SaveManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Sample::SaveManager::Instance(), first);
    EXPECT_EQ(AnchorChildren(), std::vector<std::string>{".SaveManager"});
    EXPECT_TRUE(first->GetNode().GetScene().IsPersistent());
    EXPECT_EQ(first->GetNode().Parent()->Name(), "PersistentAnchor");

    // A component placed by hand is not the singleton.
    Engine::Scene& scene = runtime->CreateScene("Other");
    auto& stray = scene.AddRoot("Stray").AddComponent<Sample::SaveManager>();
    EXPECT_EQ(Sample::SaveManager::Instance(), first);
    stray.GetNode().Destroy();
    runtime->Step(1.0 / 60.0);
    EXPECT_EQ(Sample::SaveManager::Instance(), first);

    // Once destroyed, the singleton is never created again.
    first->GetNode().Destroy();
    runtime->Step(1.0 / 60.0);
    EXPECT_EQ(Sample::SaveManager::Instance(), nullptr);
    EXPECT_TRUE(AnchorChildren().empty());
}

TEST_F(SingletonTest, SortOrdersTheRootsChildrenOrdinallyAndOnlyWhenNeeded)
{
    Engine::Node& anchor = Utility::PersistentAnchor::Get();
    for (const char* name : {".TimeManager", ".AssetManager", ".assets", ".Zed", "._x"})
    {
        anchor.AddChild(name);
    }
    Utility::PersistentAnchor::Sort();
    // Ordinal: upper case before '_' before lower case, whatever the locale.
    EXPECT_EQ(AnchorChildren(), (std::vector<std::string>{".AssetManager", ".TimeManager", ".Zed", "._x", ".assets"}));
    Utility::PersistentAnchor::Sort();
    EXPECT_EQ(AnchorChildren().front(), ".AssetManager");
}

TEST_F(SingletonTest, CoreSingletonTakesAnExistingObjectAndDropsDuplicates)
{
    Engine::Scene& scene = runtime->CreateScene("Level");
    auto& placed = scene.AddRoot("Placed").AddComponent<Sample::Bridge>();
    EXPECT_EQ(Sample::Bridge::Instance(), &placed);
    EXPECT_TRUE(placed.GetNode().GetScene().IsPersistent()); // it survives scene unloads

    Engine::Node& duplicate = scene.AddRoot("Duplicate");
    duplicate.AddComponent<Sample::Bridge>();
    EXPECT_TRUE(duplicate.IsDestroying());
    EXPECT_EQ(Sample::Bridge::Instance(), &placed);

    placed.GetNode().Destroy();
    runtime->Step(1.0 / 60.0);
    EXPECT_EQ(Sample::Bridge::Instance(), nullptr);
}

TEST_F(SingletonTest, SpawnScriptInstanceNamesTheObjectAfterTheFullTypeName)
{
    Engine::Node& anchor = Utility::PersistentAnchor::Get();
    auto& spawned = Utility::CreationHelper::SpawnScriptInstance<Sample::Bridge>(anchor);
    EXPECT_EQ(spawned.GetNode().Name(), "Sample::Bridge");
    EXPECT_EQ(Utility::CreationHelper::SpawnScriptInstance<Sample::SaveManager>(anchor, "named").GetNode().Name(),
              "named");
}
