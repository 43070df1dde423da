// The sheet service's readers of outside text on any input: the sheet list ("tsvcfg.json"), the
// sign-in's parameters and base64url. Each either reads or fails with its own documented error,
// and what the sheet list reads writes back to the same list.
#include "game/content/sheets/JWT.h"
#include "game/content/sheets/JWTParams.h"
#include "game/content/sheets/TSVFileList.h"
#include "game/foundation/PlatformLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        Utility::Logs::PlatformLog::SetSink([](Utility::Logs::LogType, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    using namespace QOV::GoogleDriveAccess;
    try
    {
        TSVFileList list = TSVFileList::FromJson(text);
        for (const auto& [name, file] : list)
        {
            if (!TSVFileList::IsValidSheetName(name) || file->internalName != name)
            {
                std::abort();
            }
        }
        if (TSVFileList::FromJson(list.ToJson()).ToJson() != list.ToJson())
        {
            std::abort();
        }
    }
    catch (const TSVConfigError&)
    {
    }
    try
    {
        (void)Internal::JWTParams::FromJson(text);
    }
    catch (const std::invalid_argument&)
    {
    }
    try
    {
        std::string decoded = Internal::JWT::DecodeFromBase64Url(text);
        std::string again = Internal::JWT::EncodeToBase64Url(decoded);
        if (Internal::JWT::DecodeFromBase64Url(again) != decoded)
        {
            std::abort();
        }
    }
    catch (const std::invalid_argument&)
    {
    }
    return 0;
}
