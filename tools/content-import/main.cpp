// content-import SHEETS_DIR OUT_DIR: reads the thirteen content sheets and writes the eight packaged
// tables as OUT_DIR/Content/<TableType>.json. content-import --list-text-ids SHEETS_DIR: prints every
// text id the content uses, one a line. Exits 1 with the sheet's file, line and column key on an
// import error, 2 on a usage error.

#include "game/content/sheets/TSVData.h"
#include "game/content/tables/ContentImport.h"

#include <iostream>
#include <string>
#include <vector>

namespace
{

int Usage()
{
    std::cerr << "usage: content-import SHEETS_DIR OUT_DIR\n"
                 "       content-import --list-text-ids SHEETS_DIR\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool listTextIds = false;
    if (!args.empty() && args.front() == "--list-text-ids")
    {
        listTextIds = true;
        args.erase(args.begin());
    }
    if (args.size() != (listTextIds ? 1u : 2u))
    {
        return Usage();
    }

    QOV::GoogleDriveAccess::TSVData::SetLogHandler(
        [](QOV::GoogleDriveAccess::TSVData::LogLevel level, const std::string& message)
        {
            std::cerr << (level == QOV::GoogleDriveAccess::TSVData::LogLevel::Warning ? "warning: "
                                                                                      : "error: ")
                      << message << '\n';
        });

    Content::SheetSource sheets{std::filesystem::path(args[0])};
    try
    {
        auto tables = Content::ContentImport::ParseAll(sheets);
        for (const auto& warning : sheets.Warnings())
        {
            std::cerr << "warning: " << warning.ToString() << '\n';
        }
        if (listTextIds)
        {
            for (const auto& id : Content::ContentImport::TextIds(tables))
            {
                std::cout << id << '\n';
            }
            return 0;
        }
        Content::ContentImport::WriteAll(tables, std::filesystem::path(args[1]));
        return 0;
    }
    catch (const Content::ImportError& error)
    {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
    catch (const std::exception& error)
    {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
