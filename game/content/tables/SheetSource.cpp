/*
 * Fetches the text of a sheet, checks its encoding and parses it, turning missing files and
 * malformed text into ImportErrors that name the file and, where known, the line. Read builds on
 * Get, which prefers a text set in memory over a file in the folder, so both kinds pass the same
 * checks. Warnings gather in the source without stopping the import.
 */
#include "game/content/tables/SheetSource.h"

namespace Content
{

using QOV::GoogleDriveAccess::TSVData;

std::string ImportIssue::ToString() const
{
    std::string text = file;
    if (line > 0)
    {
        text += ':';
        text += std::to_string(line);
    }
    text += ": ";
    if (!key.empty())
    {
        text += "column " + key + ": ";
    }
    return text + message;
}

SheetSource::SheetSource(std::filesystem::path folder) : folder(std::move(folder))
{
}

void SheetSource::SetText(const std::string& filename, std::string text)
{
    texts[filename] = std::move(text);
}

std::string SheetSource::Get(const std::string& filename) const
{
    if (auto it = texts.find(filename); it != texts.end())
    {
        return it->second;
    }
    if (folder.empty())
    {
        throw ImportError({filename, 0, "", "missing sheet"});
    }
    try
    {
        return TSVData::ReadTextFile(folder / filename);
    }
    catch (const std::exception& error)
    {
        throw ImportError({filename, 0, "", error.what()});
    }
}

namespace
{

// The 1-based line of the first byte that is not part of valid UTF-8, or 0 when the text is valid.
int InvalidUtf8Line(std::string_view text)
{
    int line = 1;
    size_t i = 0;
    while (i < text.size())
    {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        // This bounds test must come before the loop below, which reads up to text[i + length -
        // 1]. Length 0 means the byte cannot start a sequence, such as a stray continuation byte.
        if (length == 0 || i + length > text.size())
        {
            return line;
        }
        for (size_t k = 1; k < length; ++k)
        {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            {
                return line;
            }
        }
        if (byte == '\n')
        {
            ++line;
        }
        i += length;
    }
    return 0;
}

} // namespace

TSVData SheetSource::Read(const std::string& filename) const
{
    auto text = Get(filename);
    // The packaged tables are JSON, which holds UTF-8 text only.
    if (int line = InvalidUtf8Line(text))
    {
        throw ImportError({filename, line, "", "the text is not valid UTF-8"});
    }
    try
    {
        return TSVData::GetDataFromTSVText(text, DescriptorRow);
    }
    catch (const QOV::GoogleDriveAccess::TSVFormatError& error)
    {
        throw ImportError({filename, error.line, "", error.what()});
    }
}

void SheetSource::Warn(ImportIssue issue) const
{
    warnings.push_back(std::move(issue));
}

const TSVData::Row& FirstRow(const std::string& file, const TSVData& data)
{
    if (data.Count() == 0)
    {
        // The reported line is 4, the first place after the descriptor row where data could stand.
        throw ImportError(
            {file, SheetSource::DescriptorRow + 1, "", "Trying to access over capacity: 0 vs 0"});
    }
    return data[0];
}

} // namespace Content
