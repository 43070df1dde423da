/*
 * Pins the edge cases of the collection helpers: ties, empty and null input, and repeated values.
 */
#include "game/foundation/CollectionExtensions.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace Utility::Extensions;

TEST(CollectionExtensionsTest, MinByKeepsTheEarliestOfEqualKeys)
{
    std::vector<std::pair<int, char>> items{{3, 'a'}, {1, 'b'}, {1, 'c'}};
    // The result points into the vector, so it is valid only while the vector is unchanged.
    const auto* min = MinBy(items, [](const auto& item) { return item.first; });
    ASSERT_NE(min, nullptr);
    EXPECT_EQ(min->second, 'b');
    EXPECT_EQ(MinBy(std::vector<int>{}, [](int v) { return v; }), nullptr);
    // A lone null key yields no minimum, just like an empty list.
    std::vector<const int*> pointers{nullptr};
    EXPECT_EQ(MinBy(pointers, [](const int* p) { return p; }), nullptr);
}

TEST(CollectionExtensionsTest, RemoveCollectionRemovesFirstOccurrences)
{
    std::vector<int> list{1, 2, 1, 3};
    // Each listed value removes one match: the second 1 stays, and the absent 4 is ignored.
    RemoveCollection(list, {1, 4, 3});
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
    // The bounds may come in either order, and both ends are included.
    EXPECT_TRUE(IsBetween(5, 10, 1));
    EXPECT_TRUE(IsBetween(10, 1, 10));
    EXPECT_FALSE(IsBetween(0, 1, 10));
}

TEST(CollectionExtensionsTest, PrintableStringInBothLayouts)
{
    std::vector<int> numbers{1, 2};
    // A bare nullptr gives nothing to deduce the element type from, so it is spelled out.
    EXPECT_EQ(ToPrintableString<int>(nullptr), "<nullCollection>");
    std::vector<int> empty;
    EXPECT_EQ(ToPrintableString(&empty), "{}");
    EXPECT_EQ(ToPrintableString(&numbers), "{ 1, 2 }");
    EXPECT_EQ(ToPrintableString(&numbers, PrintDir::Vertical), "{\n  1,\n  2\n}");
    std::vector<const char*> nulls{nullptr};
    EXPECT_EQ(ToPrintableString(&nulls), "{ null }");
}
