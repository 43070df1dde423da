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

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is malformed
// (overlong forms, surrogates and code points above U+10FFFF included: JSON writers refuse them).
size_t Utf8SequenceLength(std::string_view text)
{
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = at(0);
    if (lead < 0x80)
    {
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || at(1) < low || at(1) > high)
    {
        return 0;
    }
    for (size_t k = 2; k < length; ++k)
    {
        if ((at(k) & 0xC0) != 0x80)
        {
            return 0;
        }
    }
    return length;
}

// The 1-based line of the first byte that is not part of valid UTF-8, or 0 when the text is valid.
int InvalidUtf8Line(std::string_view text)
{
    int line = 1;
    size_t i = 0;
    while (i < text.size())
    {
        size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0)
        {
            return line;
        }
        if (text[i] == '\n')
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
        throw ImportError(
            {file, SheetSource::DescriptorRow + 1, "", "Trying to access over capacity: 0 vs 0"});
    }
    return data[0];
}

} // namespace Content
