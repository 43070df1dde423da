/*
 * Fixes the JSON shape of the serializable containers and their behaviour in memory. A dictionary
 * is written as two parallel lists, keys and values, which are paired by position again on
 * reading. The set and the reorderable array each use a single list under a name of their own.
 */
#include "game/foundation/SerializableDictionary.h"

#include "game/foundation/RecordJson.h"
#include "game/foundation/ReorderableArray.h"
#include "game/foundation/SerializableHashSet.h"

#include <gtest/gtest.h>

using Utility::Attributes::Reorderable::ReorderableArray;
using Utility::Serialization::RecordJson;
using Utility::Serialization::Dictionary::SerializableDictionary;
using Utility::Serialization::Dictionary::Storage;
using Utility::Serialization::HashSet::SerializableHashSet;

namespace
{
using TextDict = SerializableDictionary<std::string, int>;
// Given as the third template argument of a dictionary, it makes each list appear in the JSON as
// an object with a "data" member.
struct IntListStorage : Storage<std::vector<int>>
{
};
} // namespace

TEST(SerializableDictionaryTest, KeepsInsertionOrderThroughWriteAndRead)
{
    TextDict dict{{"c", 3}, {"a", 1}, {"b", 2}};
    // Removing a key and setting it again moves it to the end: c, a, b becomes c, b and then c, b,
    // a.
    dict.Remove("a");
    dict.Set("a", 4);
    std::string text = RecordJson::Write(dict);
    EXPECT_EQ(text, R"({"m_keys":["c","b","a"],"m_values":[3,2,4]})");
    auto back = RecordJson::Read<TextDict>(text);
    EXPECT_EQ(back, dict);
    // The two lists only carry the data through JSON; after a read they are empty and the entries
    // are in the dictionary.
    EXPECT_TRUE(back.m_keys.empty());
    EXPECT_TRUE(back.m_values.empty());

    TextDict empty;
    EXPECT_EQ(RecordJson::Write(empty), R"({"m_keys":[],"m_values":[]})");
    EXPECT_EQ(RecordJson::Read<TextDict>(R"({"m_keys":[],"m_values":[]})").Count(), 0u);
}

TEST(SerializableDictionaryTest, MismatchedOrMissingListsGiveAnEmptyDictionary)
{
    // Two keys with one value do not give a partial result: "a" could be paired with 1 but is
    // dropped as well.
    for (const char* text : {R"({"m_keys":["a","b"],"m_values":[1]})", R"({"m_keys":["a"]})", R"({})"})
    {
        EXPECT_EQ(RecordJson::Read<TextDict>(text).Count(), 0u) << text;
    }
    auto repeated =
        RecordJson::Read<SerializableDictionary<int, int>>(R"({"m_keys":[11,11],"m_values":[1,2]})");
    // A repeated key is no error on reading: the later value, 2, replaces 1.
    ASSERT_EQ(repeated.Count(), 1u);
    EXPECT_EQ(repeated.At(11), 2);
}

TEST(SerializableDictionaryTest, DictionaryOperations)
{
    TextDict dict;
    dict.Add("x", 1);
    EXPECT_THROW(dict.Add("x", 2), std::invalid_argument);
    EXPECT_THROW(dict.At("y"), std::out_of_range);
    int value = 0;
    EXPECT_FALSE(dict.TryGetValue("y", value));
    EXPECT_TRUE(dict.TryGetValue("x", value));
    EXPECT_EQ(value, 1);
    // Indexing a missing key adds it with 0, so the sum is 5, whereas At threw for the same key
    // above.
    dict["y"] += 5;
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(dict.Values(), (std::vector<int>{1, 5}));
    EXPECT_FALSE(dict.Remove("z"));
}

TEST(SerializableDictionaryTest, StorageVariantWrapsEachValue)
{
    SerializableDictionary<int, std::vector<int>, IntListStorage> dict;
    dict.Set(1, {2, 3});
    std::string text = RecordJson::Write(dict);
    EXPECT_EQ(text, R"({"m_keys":[1],"m_values":[{"data":[2,3]}]})");
    EXPECT_EQ(RecordJson::Read<decltype(dict)>(text).At(1), (std::vector<int>{2, 3}));
}

TEST(SerializableDictionaryTest, HashSetAndReorderableArrayShapes)
{
    auto set = RecordJson::Read<SerializableHashSet<int>>(R"({"m_keys":[4,4,2]})");
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_EQ(RecordJson::Write(set), R"({"m_keys":[4,2]})");
    // From {4, 2} and {2, 9}, the shared 2 goes and the new 9 joins, which leaves {4, 9}.
    set.SymmetricExceptWith(std::vector<int>{2, 9});
    EXPECT_TRUE(set.SetEquals(std::vector<int>{9, 4}));
    EXPECT_TRUE(set.IsProperSubsetOf(std::vector<int>{4, 9, 1}));

    ReorderableArray<std::string> array;
    array.AddRange(std::vector<std::string>{"a", "b", "a"});
    EXPECT_EQ(array.RemoveAll([](const std::string& s) { return s == "a"; }), 2u);
    EXPECT_EQ(RecordJson::Write(array), R"({"array":["b"]})");
}
