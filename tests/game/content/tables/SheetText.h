#pragma once

#include "game/content/tables/SheetSource.h"

#include <string>
#include <vector>

namespace Testing
{

// A sheet as the content sheets are laid out: a title line, a notes line, the keys on line 3,
// data from line 4 (so row i of `rows` is line i + 4).
inline std::string SheetText(const std::vector<std::string>& keys,
                             const std::vector<std::vector<std::string>>& rows)
{
    auto line = [&](std::vector<std::string> cells)
    {
        cells.resize(keys.size());
        std::string text;
        for (size_t i = 0; i < cells.size(); ++i)
        {
            if (i > 0)
            {
                text += '\t';
            }
            text += cells[i];
        }
        return text;
    };
    std::string text = line({"title"}) + "\n" + line({"notes"}) + "\n" + line(keys);
    for (const auto& row : rows)
    {
        text += '\n';
        text += line(row);
    }
    return text;
}

// The import error of `parse`, or an empty issue when it succeeds.
template <typename Parse> Content::ImportIssue ImportFailure(Parse&& parse)
{
    try
    {
        parse();
    }
    catch (const Content::ImportError& error)
    {
        return error.issue;
    }
    return {};
}

} // namespace Testing
