/*
 * Tests instance pooling and the list built on top of it. A shared template makes numbered rows
 * under a given parent; the pool hands them out, takes them back and parks them inactive under its
 * own node. The list borrows rows from such a pool, binds values through callbacks and returns
 * what it no longer needs. Both the callbacks and the rows write to one log, so the tests can
 * compare exact call order.
 */
#include "game/presentation/core/PoolManager.h"
#include "game/presentation/core/PooledList.h"

#include "support/GameRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Presentation::Blueprint;
using Presentation::PoolManager;
using Presentation::PooledList;

namespace
{
// A list row that logs its binding and its redraws.
class Row : public Engine::Component, public Presentation::IPooledListElement
{
public:
    void Refresh() override { log->push_back("refresh " + GetNode().Name() + "=" + std::to_string(value)); }
    int value = 0;
    std::vector<std::string>* log = nullptr;
};

class Other : public Engine::Component
{
};

class PoolManagerTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        PoolManager::Instance()->Init();
        parent = &runtime->CreateScene("Main").AddRoot("List");
        // The counter rises before it is used, so the first row is "Row1", and its value equals
        // the number of rows really built, as opposed to reused.
        row = std::make_shared<Blueprint>("Row", [this](Engine::Node& under) -> Engine::Node& {
            Engine::Node& node = under.AddChild("Row" + std::to_string(++made));
            node.AddComponent<Row>().log = &log;
            return node;
        });
    }

    std::vector<std::string> TakeLog()
    {
        // A moved-from vector has an unspecified content, so it is cleared explicitly before the
        // next steps log into it.
        std::vector<std::string> taken = std::move(log);
        log.clear();
        return taken;
    }

    Engine::Node* parent = nullptr;
    std::shared_ptr<const Blueprint> row;
    std::vector<std::string> log;
    int made = 0;
};
} // namespace

TEST_F(PoolManagerTest, OnePoolPerTemplateAndOneTypePerTemplate)
{
    auto& pool = PoolManager::Instance()->GetPool<Row>(row);
    EXPECT_EQ(&PoolManager::Instance()->GetPool<Row>(row), &pool);
    EXPECT_EQ(pool.PoolParent()->Name(), "Row as Row");
    EXPECT_EQ(PoolManager::Instance()->GetNode().ChildCount(), 1u);
    // The template is already tied to Row by the calls above, so asking for it with another
    // component type throws instead of making a second pool.
    EXPECT_THROW(PoolManager::Instance()->GetPool<Other>(row), std::logic_error);
}

TEST_F(PoolManagerTest, TheLastInstanceGivenBackIsTheNextHandedOut)
{
    auto& pool = PoolManager::Instance()->GetPool<Row>(row);
    Row* first = pool.Get(*parent);
    Row* second = pool.Get(*parent);
    pool.Dispose(*first);
    pool.Dispose(*second);
    EXPECT_FALSE(second->GetNode().ActiveSelf());
    EXPECT_EQ(second->GetNode().Parent(), pool.PoolParent());

    Engine::Node& elsewhere = parent->AddChild("Elsewhere");
    // Free instances behave as a stack: second was returned last, so it comes out before first,
    // reactivated and moved under the new parent.
    EXPECT_EQ(pool.Get(elsewhere), second);
    EXPECT_TRUE(second->GetNode().ActiveSelf());
    EXPECT_EQ(second->GetNode().Parent(), &elsewhere);
    EXPECT_EQ(pool.Created(), 2);
}

TEST_F(PoolManagerTest, PreparingMakesInstancesUpToACount)
{
    auto& pool = PoolManager::Instance()->GetPool<Row>(row);
    pool.PrepareImmediate(5);
    EXPECT_EQ(pool.Created(), 5);
    // The argument is a total, not an addition: five already exist, so nothing is made.
    pool.PrepareImmediate(5);
    EXPECT_EQ(pool.Created(), 5);
    pool.PrepareLazy(8);
    EXPECT_EQ(pool.Created(), 6); // one now, then one per frame
    // Going from 6 to 8 takes two more frames; the remaining three show that the lazy filling
    // stops at its target.
    Frames(5);
    EXPECT_EQ(pool.Created(), 8);
    EXPECT_EQ(pool.FreeCount(), 8u);
}

TEST_F(PoolManagerTest, RemakeReusesElementsInPlaceAndParksTheSurplus)
{
    Engine::Node& placeholder = parent->AddChild("Placeholder");
    PooledList<Row, int> list;
    list.parent = parent;
    list.template_ = row;
    list.dummies = {&placeholder};
    list.Init([this](Row& element, const int& value) {
        element.value = value;
        log.push_back("init " + element.GetNode().Name());
    }, [this](Row& element) { log.push_back("dispose " + element.GetNode().Name()); });
    Frames();
    EXPECT_EQ(parent->Find("Placeholder"), nullptr);

    list.Remake({10, 20, 30});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"init Row1", "refresh Row1=10", "init Row2", "refresh Row2=20",
                                                   "init Row3", "refresh Row3=30"}));
    // The surplus rows are disposed before the kept one is bound again. Row1 gets no dispose call
    // because it stays in use.
    list.Remake({40});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"dispose Row2", "dispose Row3", "init Row1", "refresh Row1=40"}));
    list.Remake({});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"dispose Row1"}));
    // All three rows are parked by now, so two of them are taken from the pool and the build
    // counter stays at 3.
    list.Remake({1, 2});
    EXPECT_EQ(made, 3); // nothing new is made
    EXPECT_EQ(list.Instances().size(), 2u);
    // The last list entry must also be the last child, whatever order the pool returned the rows
    // in, so that the sibling order follows the values.
    EXPECT_EQ(parent->Child(parent->ChildCount() - 1).Name(), list.Instances()[1]->GetNode().Name());
}
