#include "game/content/tables/SheetSource.h"

namespace Content
{

using QOV::GoogleDriveAccess::TSVData;

std::string ImportIssue::ToString() const
{
    std::string text = file;
    if (line > 0)
    {
        text += ":" + std::to_string(line);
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

TSVData SheetSource::Read(const std::string& filename) const
{
    auto text = Get(filename);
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
        throw ImportError({file, SheetSource::DescriptorRow + 1, "", "Trying to access over capacity: 0 vs 0"});
    }
    return data[0];
}

} // namespace Content
