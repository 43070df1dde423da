// A language table read as the game reads one: either it reads or it says why, and every text it
// holds either formats with three arguments or is refused, never crashing.
#include "game/localization/LanguageResource.h"
#include "game/localization/format/CompositeFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using QOV::Localization::CompositeFormat;
    using QOV::Localization::LanguageResource;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto resource = LanguageResource::FromJson(text, error);
    if (!resource)
    {
        if (error.empty())
        {
            std::abort();
        }
        return 0;
    }
    const std::vector<std::string> args{"1", "two", "3.5"};
    for (const auto& entry : resource->localizedStrings)
    {
        std::string formatError;
        (void)CompositeFormat::Format(entry.text, args, formatError);
    }
    return 0;
}
