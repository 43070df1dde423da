/*
 * Checks the random helpers with scripted draws in place of the global source, which makes each
 * pick predictable. The number of draws matters as much as the result, because an extra one would
 * shift the picks that follow.
 */
#include "game/foundation/RandomExtensions.h"

#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Utility::Extensions;

namespace
{

// Installs a scripted source with the given floats and integers.
struct Scripted
{
    // A plain pointer for setting and inspecting the script; scope owns the object. It must be
    // declared before scope, whose initialiser uses it.
    Testing::ScriptedRandom* source;
    Engine::ScopedRandomSource scope;

    Scripted(std::deque<float> floats, std::deque<int> ints)
        : source(new Testing::ScriptedRandom()), scope(std::unique_ptr<Engine::RandomSource>(source))
    {
        source->floats = std::move(floats);
        source->ints = std::move(ints);
    }
};

} // namespace

// The weights sum to 4, so a draw of 0.25 gives 1.0 and still picks "a", because an upper bound
// belongs to its element. Anything just above goes to "b", up to 0.75 * 4 = 3.
TEST(RandomExtensionsTest, WeightedPickWalksTheWeightsUpToTheDraw)
{
    const std::vector<std::string> elements{"a", "b", "c"};
    const std::vector<float> weights{1.0f, 2.0f, 1.0f};
    struct Case
    {
        float draw;
        const char* expected;
    } cases[] = {{0.0f, "a"}, {0.25f, "a"}, {0.2500001f, "b"}, {0.75f, "b"}, {0.76f, "c"}, {0.9999f, "c"}};
    for (const auto& c : cases)
    {
        Scripted random({c.draw}, {});
        EXPECT_EQ(GetRandomWeighted(elements, weights), c.expected) << c.draw;
    }
}

TEST(RandomExtensionsTest, WeightedPickFallsBackToTheFirstElement)
{
    const std::vector<int> elements{7, 8, 9};
    {
        Scripted random({}, {}); // no draw may happen
        // Unequal lengths or a zero sum give the first element, and an empty list gives a default
        // value.
        EXPECT_EQ(GetRandomWeighted(elements, std::vector<int>{1, 2}), 7);
        EXPECT_EQ(GetRandomWeighted(elements, std::vector<double>{0.0, 0.0, 0.0}), 7);
        EXPECT_EQ(GetRandomWeighted(std::vector<int>{}, std::vector<float>{}), 0);
    }
    Scripted random({0.0f, 0.5f}, {});
    const std::vector<float> zeroFirst{0.0f, 0.0f, 5.0f};
    EXPECT_EQ(GetRandomWeighted(elements, zeroFirst), 7); // a draw of exactly 0 stops at once
    // 0.5 * 5 = 2.5 passes both zero weights and reaches the third element.
    EXPECT_EQ(GetRandomWeighted(elements, zeroFirst), 9);
}

TEST(RandomExtensionsTest, GetRandomAndShuffleDrawFromTheGlobalSource)
{
    Scripted random({}, {2, 0, 1});
    EXPECT_EQ(GetRandom(std::vector<int>{}), 0); // draws nothing
    EXPECT_EQ(GetRandom(std::vector<int>{4, 5, 6}), 6);
    std::vector<int> list{1, 2, 3};
    // n = 3 draws j = 0 and swaps places 0 and 2; n = 2 draws j = 1 and leaves place 1 alone.
    Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // GetRandom used the 2 and Shuffle the other two numbers, so a list of three costs two draws.
    EXPECT_TRUE(random.source->ints.empty());
}
