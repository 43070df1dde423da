/*
 * Checks how decorators wrap functions, stored values and actions. Parameter decorators change the
 * argument before the call and result decorators change what comes back, in ascending priority.
 * Adding a second decorator at a taken priority goes to Stack on the first one, which either
 * merges the two or throws.
 */
#include "game/foundation/Decorators.h"

#include <gtest/gtest.h>

using namespace Utility::Decorators;

namespace
{
// A decorator whose id follows from its priority, so two steps of equal priority also share an id.
class Step : public Decorator<double>
{
public:
    Step(int priority, std::function<double(double)> f, bool stacks = false)
        : priority(priority), f(std::move(f)), stacks(stacks)
    {
    }
    std::string GetId() const override { return "step" + std::to_string(priority); }
    int GetPriority() const override { return priority; }
    void Stack(const std::shared_ptr<Decorator<double>>& other) override
    {
        if (!stacks)
        {
            Decorator<double>::Stack(other);
        }
        // The old function is copied first, because a lambda calling f itself would recurse
        // without end once f is replaced.
        auto previous = f;
        f = [previous, other](double v) { return other->Decorate(previous(v)); };
    }
    double Decorate(double value) override { return f(value); }

private:
    int priority;
    std::function<double(double)> f;
    bool stacks;
};
} // namespace

TEST(DecoratorsTest, ChainsRunInPriorityOrderAroundTheFunction)
{
    DecoratedFunction<double, double> production([](double x) { return x * 10; });
    EXPECT_EQ(production.Invoke(2), 20);
    production.AddResult(std::make_shared<Step>(10, [](double v) { return v + 1; }));
    production.AddResult(std::make_shared<Step>(-5, [](double v) { return v * 2; }));
    production.AddParams(std::make_shared<Step>(0, [](double v) { return v - 1; }));
    // The argument becomes 2 - 1 = 1, the function gives 10, priority -5 doubles it to 20 and
    // priority 10 adds 1, giving 21.
    EXPECT_EQ(production.Invoke(2), (2 - 1) * 10 * 2 + 1);

    auto unknown = std::make_shared<Step>(99, [](double v) { return v; });
    production.RemoveResult(unknown);
    // Removal needs no pointer to the added object: a fresh step with the same priority takes out
    // the +1, while the unmatched 99 above changes nothing.
    production.RemoveResult(std::make_shared<Step>(10, [](double v) { return v; }));
    EXPECT_EQ(production.Invoke(2), 20);
}

TEST(DecoratorsTest, StackingAtATakenPriority)
{
    DecoratedFunction<double> constant([] { return 1.0; });
    constant.AddResult(std::make_shared<Step>(1, [](double v) { return v + 1; }));
    try
    {
        constant.AddResult(std::make_shared<Step>(1, [](double v) { return v * 100; }));
        FAIL();
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "Decorator step1 does not handle stacking");
    }
    // The refused decorator leaves the first in place, so the result is 1 + 1 and not 100 or 200.
    EXPECT_EQ(constant.Invoke(), 2);

    DecoratedFunction<double> stacked([] { return 1.0; });
    stacked.AddResult(std::make_shared<Step>(
        1, [](double v) { return v + 1; }, true));
    stacked.AddResult(std::make_shared<Step>(1, [](double v) { return v * 3; }));
    // The earlier step runs first: (1 + 1) * 3 = 6, not 1 * 3 + 1 = 4.
    EXPECT_EQ(stacked.Invoke(), 6);
}

TEST(DecoratorsTest, DecoratedValueDecoratesReadsAndWrites)
{
    DecoratedValue<double> value(3);
    value.DecorateGet().AddResult(std::make_shared<Step>(0, [](double v) { return v * 2; }));
    EXPECT_EQ(value.Value(), 6);
    EXPECT_EQ(value.Stored(), 3);
    value.DecorateSet().AddParams(std::make_shared<Step>(0, [](double v) { return v + 1; }));
    // The set decorator runs before storing, so 4 is stored as 5; the get decorator never alters
    // the stored number.
    value.SetValue(4);
    EXPECT_EQ(value.Stored(), 5);

    double seen = 0;
    DecoratedAction<double> action([&](double v) { seen = v; });
    action.AddParams(std::make_shared<Step>(0, [](double v) { return -v; }));
    action.Invoke(7);
    EXPECT_EQ(seen, -7);
}
