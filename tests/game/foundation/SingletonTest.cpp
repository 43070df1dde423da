/*
 * Exercises two singleton bases: one creates its component under the persistent anchor, the other
 * adopts a placed component, builds from a registered template or falls back to a plain object.
 * Both remember their instance between calls, so every test starts and ends with those records
 * cleared and has a runtime of its own. To check the end of an instance, the tests destroy its
 * node, step the runtime and then ask for the instance again.
 */
#include "game/foundation/Singleton.h"

#include "engine/scene/Runtime.h"
#include "game/foundation/BlueprintAttribute.h"
#include "game/foundation/CreationHelper.h"
#include "game/foundation/MonoSingleton.h"
#include "game/foundation/PersistentAnchor.h"
#include "game/foundation/PlatformLog.h"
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

// Added only by the template registered in the last test, so finding it on a node proves that the
// node came from that template.
class Marker : public Engine::Component
{
};

class Templated : public QOV::Singleton<Templated>
{
public:
    // The path is the key for the template lookup, and it also appears in the log line when
    // nothing is registered there.
    static inline const QOV::BlueprintAttribute blueprint{"Sample/Templated"};
};
} // namespace Sample

namespace
{
class SingletonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records are cleared before the new runtime exists, so it starts without instances that
        // belonged to an earlier one.
        Utility::Singletons::ResetForTests();
        runtime = std::make_unique<Engine::Runtime>();
    }
    void TearDown() override
    {
        // The runtime and its nodes go first and the records after them; the last test repeats
        // this order when it starts over halfway.
        runtime.reset();
        Utility::Singletons::ResetForTests();
    }

    // Returns the names in child order, so one comparison checks both which nodes exist and how
    // they are sorted.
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
    // The node is named after the type without its namespace, with a dot in front.
    EXPECT_EQ(AnchorChildren(), std::vector<std::string>{".SaveManager"});
    EXPECT_TRUE(first->GetNode().GetScene().IsPersistent());
    EXPECT_EQ(first->GetNode().Parent()->Name(), "PersistentAnchor");

    // A component placed by hand is not the singleton.
    Engine::Scene& scene = runtime->CreateScene("Other");
    auto& stray = scene.AddRoot("Stray").AddComponent<Sample::SaveManager>();
    EXPECT_EQ(Sample::SaveManager::Instance(), first);
    // Destroying the stray copy must leave the record of the real instance alone, which the check
    // after the step confirms.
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
    // After the shared dot the next character decides: 'A' is 65, 'T' 84, 'Z' 90, '_' 95 and 'a'
    // 97, so ".assets" comes last.
    for (const char* name : {".TimeManager", ".AssetManager", ".assets", ".Zed", "._x"})
    {
        anchor.AddChild(name);
    }
    Utility::PersistentAnchor::Sort();
    // Ordinal: upper case before '_' before lower case, whatever the locale.
    EXPECT_EQ(AnchorChildren(),
              (std::vector<std::string>{".AssetManager", ".TimeManager", ".Zed", "._x", ".assets"}));
    // Sorting a list that is already in order must leave it as it is.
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
    // The whole node is marked for destruction, not just the second component, and the first
    // instance stays in place.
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
    // Here the name includes the namespace, unlike the nodes that the singletons create for
    // themselves; a name passed by the caller replaces it.
    EXPECT_EQ(spawned.GetNode().Name(), "Sample::Bridge");
    EXPECT_EQ(
        Utility::CreationHelper::SpawnScriptInstance<Sample::SaveManager>(anchor, "named").GetNode().Name(),
        "named");
}

TEST_F(SingletonTest, CoreSingletonIsBuiltFromItsTemplateOrLogsAndBuildsAPlainOne)
{
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the previous sink has to be put back
    // before that vector goes out of scope.
    auto previous = Utility::Logs::PlatformLog::SetSink([&](Utility::Logs::LogType, std::string_view line)
                                                        { lines.emplace_back(line); });

    // No template registered: one log line, and a working component on a new object.
    Sample::Templated* plain = Sample::Templated::Instance();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetNode().Name(), "Templated");
    EXPECT_EQ(lines,
              std::vector<std::string>{"The template at 'Sample/Templated' has no Templated component"});
    Utility::Logs::PlatformLog::SetSink(previous);

    // The plain instance from above is still on record, so the runtime and the records are renewed
    // before the template can be tried.
    runtime.reset();
    Utility::Singletons::ResetForTests();
    runtime = std::make_unique<Engine::Runtime>();
    QOV::Blueprints::Register("Sample/Templated",
                              [](Engine::Node& node)
                              {
                                  node.AddComponent<Sample::Marker>();
                                  node.AddComponent<Sample::Templated>();
                              });
    Sample::Templated* cloned = Sample::Templated::Instance();
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned->GetNode().GetComponent<Sample::Marker>(), nullptr);
    // Registrations outlive the runtime, so the template is removed here to keep it from reaching
    // other tests.
    QOV::Blueprints::ResetForTests();
}
