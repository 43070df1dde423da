// Formats arbitrary texts with text and number arguments; checks that a text the counter accepts
// formats with that many text arguments and that one it rejects never formats.
#include "game/localization/format/CompositeFormat.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using QOV::Localization::CompositeFormat;
    using QOV::Localization::FormatArg;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;

    auto required = CompositeFormat::RequiredArgumentCount(text);
    // The count comes from the text itself, so the cap of 64 bounds how many strings the vector
    // below allocates. Accepted texts that need more go through neither check.
    if (required && *required <= 64)
    {
        std::vector<std::string> texts(static_cast<size_t>(*required), "x");
        if (!CompositeFormat::Format(text, texts, error))
        {
            std::abort();
        }
    }
    else if (!required)
    {
        std::vector<std::string> texts(8, "x");
        if (CompositeFormat::Format(text, texts, error))
        {
            std::abort();
        }
    }

    double d = 0;
    // Inputs shorter than a double leave d at 0. The copy avoids an unaligned read and lets the
    // bytes form any double, NaN and infinity included.
    if (size >= sizeof(d))
    {
        std::memcpy(&d, data, sizeof(d));
    }
    // The size less 7 gives negative integers for short inputs, such as -4 for 3 bytes.
    std::vector<FormatArg> numbers = {FormatArg(d),
                                      FormatArg(static_cast<int>(size) - 7),
                                      FormatArg(static_cast<float>(d)),
                                      FormatArg(uint64_t{1} << 63),
                                      FormatArg(-1234567.891),
                                      FormatArg(true)};
    // The result is ignored because a valid text may still need more than these six arguments.
    CompositeFormat::Format(text, std::span<const FormatArg>(numbers), error);
    return 0;
}
