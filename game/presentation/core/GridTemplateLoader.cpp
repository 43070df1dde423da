/*
 * Lists the stage files of a resource folder, sorts them and parses each into an entry of a shared
 * template list. Errors in reading or parsing are caught inside the loop, so one bad file does not
 * stop the rest. A missing folder and a folder without matching files both give an empty list, not
 * null.
 */
#include "game/presentation/core/GridTemplateLoader.h"

#include "engine/core/UnobservedErrors.h"
#include "engine/io/Resources.h"
#include "game/presentation/core/GridTemplate.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Presentation
{

std::shared_ptr<TemplateList> GridTemplateLoader::Load(std::string_view folder)
{
    auto list = std::make_shared<TemplateList>();
    const std::filesystem::path directory = Engine::Resources::PathOf(folder);
    std::error_code error;
    // The error_code overload answers false for a missing folder instead of throwing.
    if (directory.empty() || !std::filesystem::is_directory(directory, error))
    {
        return list;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    {
        const std::string name = entry.path().filename().string();
        // Other files in the folder are passed over without a report.
        if (entry.is_regular_file() && name.starts_with("stage_") && entry.path().extension() == ".json")
        {
            files.push_back(entry.path());
        }
    }
    // A fixed order, so that the first of two files with one id is always the same one.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        // The stem keeps the prefix, so "stage_12.json" gives the id "stage_12".
        const std::string id = file.stem().string();
        const std::string relative = std::string(folder) + "/" + file.filename().string();
        try
        {
            auto text = Engine::Resources::ReadText(relative);
            if (!text)
            {
                // Thrown to reach the handler below, so that an unreadable file and a malformed
                // one are reported the same way.
                throw std::runtime_error("unreadable");
            }
            // The entry is added only after parsing has succeeded, so a failed file leaves nothing
            // half-built in the list.
            auto grid = std::make_shared<GridTemplate>(GridTemplate::FromJson(*text));
            list->list.push_back({id, std::move(grid)});
        }
        catch (const std::exception& failure)
        {
            Engine::UnobservedErrors::Report(std::make_exception_ptr(
                std::runtime_error("grid template '" + relative + "' left out: " + failure.what())));
        }
    }
    return list;
}

} // namespace Presentation
