// The record reader on saved texts: never crashes, and every record it accepts writes a text that
// reads back to the same text.
#include "game/foundation/RecordJson.h"
#include "game/foundation/SerializableDateTime.h"
#include "game/foundation/SerializableDictionary.h"
#include "game/foundation/SerializableHashSet.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
using Utility::Serialization::DateTime::SerializableDateTime;

enum class Colour
{
    Red,
    Green,
};

struct Item
{
    std::string id;
    int32_t amount = 0;
    std::optional<SerializableDateTime> end;
    RC_RECORD(Item, id, amount, end)
};

// The fields mix plain numbers, an enum, nested lists, an optional date inside Item, a pointer
// that starts null and keyed containers, so one input can reach many reader and writer paths.
struct Fuzzed
{
    bool flag = false;
    int64_t big = 0;
    uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    Colour colour = Colour::Red;
    std::vector<Item> items;
    std::vector<std::vector<int>> grid;
    std::shared_ptr<Item> nested;
    SerializableDateTime when;
    Utility::Serialization::Dictionary::SerializableDictionary<Colour, int> tiers;
    Utility::Serialization::Dictionary::SerializableDictionary<std::string, std::string> texts;
    Utility::Serialization::HashSet::SerializableHashSet<std::string> seen;
    RC_RECORD(Fuzzed, flag, big, small, ratio, precise, colour, items, grid, nested, when, tiers, texts, seen)
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Utility::Serialization::RecordJson;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = RecordJson::TryRead<Fuzzed>(text);
    // Refusing the text is a valid outcome; the round trip is demanded just of records that were
    // read.
    if (!record)
    {
        return 0;
    }
    std::string written = RecordJson::Write(*record);
    auto again = RecordJson::TryRead<Fuzzed>(written);
    // The comparison is between two written texts, not with the input, whose spacing or field
    // order may differ from what the writer produces. It also needs no equality operator on the
    // record types.
    if (!again || RecordJson::Write(*again) != written)
    {
        std::abort();
    }
    return 0;
}
