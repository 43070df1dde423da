/*
 * Checks how records declared with RC_RECORD are written to JSON, read back and overlaid. Writing
 * follows the declared member order and fills in absent nested records; reading builds a new
 * object in which missing members are zero. Overlay instead changes an existing object and leaves
 * missing members alone. Hooks run on nested records too, and errors carry the path to the bad
 * member.
 */
#include "game/foundation/RecordJson.h"

#include "game/foundation/SerializableDateTime.h"
#include "game/foundation/SerializableDictionary.h"

#include <clocale>
#include <gtest/gtest.h>

using Utility::DateTime;
using Utility::Serialization::RecordError;
using Utility::Serialization::RecordJson;
using Utility::Serialization::DateTime::SerializableDateTime;
using Utility::Serialization::Dictionary::SerializableDictionary;

namespace
{
enum class Kind
{
    First,
    Second,
    // The gap makes the stored number differ from the position, so the tests can tell that 7 is
    // saved and not 2.
    Third = 7,
};

struct Inner
{
    int count = 5;
    std::string label;
    std::optional<SerializableDateTime> when;
    // The hook counters are left out of RC_RECORD, so they count calls on this object and are
    // never saved.
    int hooksBefore = 0;
    int hooksAfter = 0;
    void OnBeforeSerialize() { ++hooksBefore; }
    void OnAfterDeserialize() { ++hooksAfter; }
    RC_RECORD(Inner, count, label, when)
};

struct Outer
{
    std::string name;
    int level = 1;
    float power = 0;
    bool unlocked = false;
    Kind kind = Kind::First;
    std::vector<int> ids;
    std::vector<Inner> items;
    std::shared_ptr<Inner> nested;
    std::optional<Inner> maybe;
    SerializableDictionary<Kind, int> tiers;
    // Not listed in RC_RECORD, so a read leaves its initial value of 42, while listed members are
    // zeroed when missing.
    int notSaved = 42;
    RC_RECORD(Outer, name, level, power, unlocked, kind, ids, items, nested, maybe, tiers)
};

struct Empty
{
    RC_RECORD(Empty)
};
} // namespace

TEST(RecordJsonTest, WritesFieldsInDeclarationOrderCompactly)
{
    Outer outer;
    outer.name = "Ann \"A\"\n";
    outer.level = 3;
    outer.power = 0.1f;
    outer.unlocked = true;
    outer.kind = Kind::Third;
    outer.ids = {1, 2};
    // Third is set before Second to show that the dictionary keeps insertion order: the keys come
    // out as 7, 1.
    outer.tiers.Set(Kind::Third, 2);
    outer.tiers.Set(Kind::Second, 1);

    std::string text = RecordJson::Write(outer);

    // Absent nested records are whole objects with valid dates; enums are numbers; floats are shortest.
    const std::string fresh = R"({"count":5,"label":"","when":{"sv":"01/01/0001 00:00:00"}})";
    EXPECT_EQ(text, R"({"name":"Ann \"A\"\n","level":3,"power":0.1,"unlocked":true,"kind":7,"ids":[1,2],)"
                    R"("items":[],"nested":)" +
                        fresh + R"(,"maybe":)" + fresh + R"(,"tiers":{"m_keys":[7,1],"m_values":[2,1]}})");
    EXPECT_EQ(RecordJson::Write(*std::make_unique<Empty>()), "{}");
}

TEST(RecordJsonTest, RoundTripGivesEveryNestedRecordAndRunsHooksOnEach)
{
    Outer outer;
    outer.items.resize(2);
    outer.items[1].when = SerializableDateTime(DateTime(2026, 12, 18, 9, 4, 28, 750));
    std::string text = RecordJson::Write(outer);
    // The hook runs on the caller's own elements and not on copies, so writing needs an object
    // that may be changed.
    EXPECT_EQ(outer.items[0].hooksBefore, 1);
    EXPECT_EQ(outer.items[1].hooksBefore, 1);

    Outer back = RecordJson::Read<Outer>(text);
    // These were absent in outer, but they were written as whole objects, so they come back
    // present with default contents.
    ASSERT_TRUE(back.nested);
    ASSERT_TRUE(back.maybe);
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_EQ(back.items[0].hooksAfter, 1);
    EXPECT_EQ(back.nested->hooksAfter, 1);
    EXPECT_EQ(back.items[1].when->Value(), DateTime(2026, 12, 18, 9, 4, 28));
    EXPECT_EQ(back.nested->when, DateTime::MinValue());
    // Writing the result again gives the same text, although the absent records are now real and
    // the milliseconds are gone.
    EXPECT_EQ(RecordJson::Write(back), text);
}

TEST(RecordJsonTest, ReadingIgnoresUnknownMembersAndZeroesMissingOnes)
{
    auto back = RecordJson::Read<Outer>(R"({"extra":{"a":[1]},"name":"x","kind":1,"ids":null})");
    EXPECT_EQ(back.name, "x");
    EXPECT_EQ(back.kind, Kind::Second);
    // The struct's initial value of 1 doesn't survive a read, so a member added later will be 0
    // when older texts are loaded.
    EXPECT_EQ(back.level, 0); // zero value, not the initial value
    EXPECT_TRUE(back.ids.empty());
    EXPECT_FALSE(back.nested);
    EXPECT_FALSE(back.maybe);
    EXPECT_EQ(back.notSaved, 42);
    EXPECT_EQ(back.tiers.Count(), 0u);
}

TEST(RecordJsonTest, RejectsTextsThatAreNotTheRecord)
{
    struct Case
    {
        const char* text;
        const char* where;
    };
    // The expected path uses zero-based indexes: in items[1].when the first item is fine and the
    // second has an empty date. An integer must fit and be whole, so 3.5 and 9999999999 fail,
    // while the 3.0 tested below passes.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"[1]", "expected an object"},
        {R"({"level":"3"})", "level"},
        {R"({"level":3.5})", "level"},
        {R"({"level":9999999999})", "level"},
        {R"({"unlocked":1})", "unlocked"},
        {R"({"ids":[1,"x"]})", "ids[1]"},
        {R"({"items":[{},{"when":{"sv":""}}]})", "items[1].when"},
        {R"({"nested":{"when":{"sv":"13/01/2026 00:00:00"}}})", "nested.when"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(RecordJson::TryRead<Outer>(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " gave " << error;
    }
    EXPECT_EQ(RecordJson::Read<Outer>(R"({"level":3.0})").level, 3);
}

TEST(RecordJsonTest, WrittenTextsReadBackWhateverTheTextsAndLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because the next setlocale call may overwrite the returned text.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // decimal comma where installed

    Outer outer;
    outer.name = std::string("bad \xff\xfe utf8 \x01 \xe2\x82\xac");
    outer.power = 1234.5f;
    std::string text = RecordJson::Write(outer);
    Outer back = RecordJson::Read<Outer>(text);
    // The two invalid bytes each become U+FFFD, while the control character and the valid
    // three-byte character come back unchanged.
    EXPECT_EQ(back.name, "bad \xEF\xBF\xBD\xEF\xBF\xBD utf8 \x01 \xe2\x82\xac");
    EXPECT_EQ(back.power, 1234.5f);
    // The number is written with a point even where the C locale uses a comma, which would not be
    // valid JSON.
    EXPECT_NE(text.find("1234.5"), std::string::npos);

    std::setlocale(LC_ALL, saved.c_str());
}

TEST(RecordJsonTest, OverlayChangesOnlyTheMembersPresent)
{
    Outer outer;
    outer.name = "keep";
    outer.level = 9;
    outer.nested = std::make_shared<Inner>();
    outer.nested->label = "inner";
    // The overlay goes down into the existing nested record: count drops from 5 to 1 and label
    // stays, where replacing the object would have lost it.
    RecordJson::Overlay(R"({"level":2,"nested":{"count":1}})", outer);
    EXPECT_EQ(outer.name, "keep");
    EXPECT_EQ(outer.level, 2);
    EXPECT_EQ(outer.nested->count, 1);
    EXPECT_EQ(outer.nested->label, "inner");
}
