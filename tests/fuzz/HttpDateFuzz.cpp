// The time server's date header reader: never crashes, and whatever it accepts is written back as
// the same text (names aside, which it reads in any case).
#include "game/services/privacy/HttpDate.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = QOV::Privacy::HttpDate::Parse(text);
    if (parsed)
    {
        std::string again = QOV::Privacy::HttpDate::Format(*parsed);
        if (again.size() != text.size())
        {
            std::abort();
        }
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (std::tolower(static_cast<unsigned char>(again[i])) !=
                std::tolower(static_cast<unsigned char>(text[i])))
            {
                std::abort();
            }
        }
    }
    return 0;
}
