/*
 * Checks that equal seeds give equal sequences within half-open ranges, and that a scoped source
 * replaces the global one only while the scope lives.
 */
#include "engine/core/Random.h"

#include "support/ScriptedRandom.h"

#include <array>
#include <gtest/gtest.h>

using namespace Engine;

TEST(RandomTest, PcgIsRepeatableForASeedAndStaysInRange)
{
    PcgRandomSource a(42);
    PcgRandomSource b(42);
    std::array<int, 5> counts{};
    for (int i = 0; i < 5000; ++i)
    {
        float fa = a.NextFloat();
        ASSERT_EQ(fa, b.NextFloat());
        ASSERT_GE(fa, 0.0f);
        ASSERT_LT(fa, 1.0f);
        int n = a.NextInt(-2, 3);
        ASSERT_EQ(n, b.NextInt(-2, 3));
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        // n lies between -2 and 2, so adding 2 gives a slot from 0 to 4.
        counts[static_cast<size_t>(n + 2)]++;
    }
    for (int count : counts)
    {
        EXPECT_GT(count, 800); // roughly uniform: 1000 expected each
    }
    EXPECT_EQ(a.NextInt(7, 7), 7);
    // An empty or reversed range gives back the first argument instead of failing.
    EXPECT_EQ(a.NextInt(7, 3), 7);
}

TEST(RandomTest, ScopedSourceReplacesAndRestoresTheGlobalOne)
{
    Random::Seed(1);
    float first = Random::Value();
    {
        auto scripted = std::make_unique<Testing::ScriptedRandom>();
        scripted->floats = {0.25f};
        ScopedRandomSource scope(std::move(scripted));
        EXPECT_EQ(Random::Value(), 0.25f);
    }
    // Seeding with 1 again restarts the global sequence, so the next draw must equal the one taken
    // before the scope.
    Random::Seed(1);
    EXPECT_EQ(Random::Value(), first);
}
