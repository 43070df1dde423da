// A packaged content table read as the game reads one: the first byte chooses the table, the rest
// is its text. Never crashes; a table that reads writes a text that reads back to the same text.
#include "game/content/tables/ContentImport.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
template <typename T> void Check(std::string_view text)
{
    auto table = T::FromPackaged(text);
    if (!table)
    {
        return;
    }
    const std::string written = table->ToPackagedJson();
    auto again = T::FromPackaged(written);
    if (!again || again->ToPackagedJson() != written)
    {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 8)
    {
    case 0:
        Check<Content::ContentBlocks>(text);
        break;
    case 1:
        Check<Content::ContentConstants>(text);
        break;
    case 2:
        Check<Content::ContentEnemies>(text);
        break;
    case 3:
        Check<Content::ContentHeroes>(text);
        break;
    case 4:
        Check<Content::ContentStages>(text);
        break;
    case 5:
        Check<Content::ContentWeapons>(text);
        break;
    case 6:
        Check<Content::ContentChests>(text);
        break;
    default:
        Check<Content::ContentShop>(text);
        break;
    }
    return 0;
}
