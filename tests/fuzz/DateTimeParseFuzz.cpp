// The saved date-time text parser: never crashes, and whatever it accepts prints and reads back as
// the same instant.
#include "game/foundation/DateTime.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = Utility::DateTime::Parse(text);
    if (parsed)
    {
        auto again = Utility::DateTime::Parse(parsed->ToString());
        if (!again || *again != *parsed)
        {
            std::abort();
        }
    }
    return 0;
}
