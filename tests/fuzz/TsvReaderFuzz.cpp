// The sheet reader on any text: it either reads a table or fails with its own errors.
#include "game/content/sheets/TSVData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        QOV::GoogleDriveAccess::TSVData::SetLogHandler(nullptr);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int descriptor : {-1, 1, 3})
    {
        try
        {
            auto table = QOV::GoogleDriveAccess::TSVData::GetDataFromTSVText(text, descriptor);
            for (const auto& row : table)
            {
                if (row.Count() != table.Keys().size())
                {
                    std::abort();
                }
                for (const auto& key : table.Keys())
                {
                    (void)row[key];
                }
            }
        }
        catch (const std::out_of_range&)
        {
            // A short line: the reader's documented failure.
        }
    }
    return 0;
}
