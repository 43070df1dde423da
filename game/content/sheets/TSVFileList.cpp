/*
 * Keeps sheet definitions as (name, definition) pairs in a vector and turns the list into JSON and
 * back. Lookup is a linear search in TryGetValue, on which operator[] and Add build; the vector
 * holds the order that ToJson writes and FromJson restores. Definitions are shared, so a change
 * made through a pointer taken from the list shows in the list. The write date, status and
 * progress are not part of the JSON, so a list that was read starts with their defaults.
 */
#include "game/content/sheets/TSVFileList.h"

#include "game/foundation/PlatformLog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace QOV::GoogleDriveAccess
{

namespace
{
using Json = nlohmann::ordered_json;

// A missing or null member leaves `field` as it was, so the default set by the caller stands. Any
// other type throws, and `where` puts the sheet's name into the message.
void ReadText(const Json& object, const char* member, std::string& field, const std::string& where)
{
    auto it = object.find(member);
    if (it == object.end() || it->is_null())
    {
        return;
    }
    if (!it->is_string())
    {
        throw TSVConfigError("tsvcfg.json: " + where + "\"" + member + "\" is not a text");
    }
    field = it->get<std::string>();
}
} // namespace

TSVFileList TSVFileList::CreateNew()
{
    TSVFileList list;
    list.Add(std::make_shared<TSVFile>("testfile", builtInDocumentId, "0"));
    return list;
}

bool TSVFileList::IsValidSheetName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
    {
        return false;
    }
    // The cast makes bytes from 0x80 up compare as 128 to 255. With a signed char they would be
    // negative, and names with UTF-8 letters would be refused as control characters.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

std::shared_ptr<TSVFile> TSVFileList::operator[](std::string_view name) const
{
    std::shared_ptr<TSVFile> file;
    if (!TryGetValue(name, file))
    {
        Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Warning,
                                          GetTag() + "No file by name: " + std::string(name));
    }
    return file;
}

// A null definition throws as well. The checks all come before the insertion, so a refused
// definition leaves the list unchanged.
void TSVFileList::Add(std::shared_ptr<TSVFile> file)
{
    if (!file)
    {
        throw std::invalid_argument("no sheet definition");
    }
    if (!IsValidSheetName(file->internalName))
    {
        throw std::invalid_argument("not a valid sheet name: \"" + file->internalName + "\"");
    }
    std::shared_ptr<TSVFile> existing;
    if (TryGetValue(file->internalName, existing))
    {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    file->internalName);
    }
    // The key is a copy of its own: changing internalName later does not rename the entry, and
    // RefreshKeys puts the key back into the definition.
    std::string name = file->internalName;
    tsvs.emplace_back(std::move(name), std::move(file));
}

bool TSVFileList::Remove(const std::shared_ptr<TSVFile>& file)
{
    // Matches by pointer, not by name, so a separate object with equal fields is not found.
    auto it =
        std::find_if(tsvs.begin(), tsvs.end(), [&](const Entry& entry) { return entry.second == file; });
    if (it == tsvs.end())
    {
        return false;
    }
    tsvs.erase(it);
    return true;
}

// `file` is left untouched when the name is absent; operator[] relies on this to answer null.
bool TSVFileList::TryGetValue(std::string_view name, std::shared_ptr<TSVFile>& file) const
{
    auto it = std::find_if(tsvs.begin(), tsvs.end(), [&](const Entry& entry) { return entry.first == name; });
    if (it == tsvs.end())
    {
        return false;
    }
    file = it->second;
    return true;
}

std::string TSVFileList::ToJson() const
{
    Json json;
    json["editorTSVStorageOverride"] = editorTSVStorageOverride;
    json["externalTSVStorageOverride"] = externalTSVStorageOverride;
    json["spreadsheetId"] = spreadsheetId;
    Json sheets = Json::object();
    for (const auto& [name, file] : tsvs)
    {
        Json entry;
        entry["displayName"] = file->displayName;
        entry["category"] = file->category;
        entry["id"] = file->id;
        entry["gid"] = file->gid;
        entry["descriptorRow"] = file->descriptorRow;
        sheets[name] = std::move(entry);
    }
    json["tsvs"] = std::move(sheets);
    // Indents by 4 and keeps non-ASCII text as it is. The replace handler writes the Unicode
    // replacement character for invalid UTF-8, where the default handler would throw and nothing
    // could be saved.
    return json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

TSVFileList TSVFileList::FromJson(std::string_view text)
{
    Json json;
    try
    {
        json = Json::parse(text);
    }
    catch (const nlohmann::json::exception& error)
    {
        throw TSVConfigError(std::string("tsvcfg.json is not valid JSON: ") + error.what());
    }
    if (!json.is_object())
    {
        throw TSVConfigError("tsvcfg.json is not a JSON object");
    }
    // Filled as a local, so a throw further down never hands out a half-read list.
    TSVFileList list;
    ReadText(json, "editorTSVStorageOverride", list.editorTSVStorageOverride, "");
    ReadText(json, "externalTSVStorageOverride", list.externalTSVStorageOverride, "");
    ReadText(json, "spreadsheetId", list.spreadsheetId, "");
    auto sheets = json.find("tsvs");
    if (sheets != json.end() && !sheets->is_null())
    {
        if (!sheets->is_object())
        {
            throw TSVConfigError("tsvcfg.json: \"tsvs\" is not an object");
        }
        for (const auto& [name, entry] : sheets->items())
        {
            std::string where = "sheet \"" + name + "\": ";
            if (!IsValidSheetName(name))
            {
                throw TSVConfigError("tsvcfg.json: " + where + "the name is not a plain file name");
            }
            if (!entry.is_object())
            {
                throw TSVConfigError("tsvcfg.json: " + where + "not an object");
            }
            auto file = std::make_shared<TSVFile>();
            ReadText(entry, "displayName", file->displayName, where);
            ReadText(entry, "category", file->category, where);
            ReadText(entry, "id", file->id, where);
            ReadText(entry, "gid", file->gid, where);
            if (auto row = entry.find("descriptorRow"); row != entry.end() && !row->is_null())
            {
                // Takes -1 or 1 to 1,000,000: the values 0, -5, 2.5 and "2" all throw. The upper
                // bound also keeps the number within int for the conversion below.
                if (!row->is_number_integer() || (*row < 1 && *row != -1) || *row > 1'000'000)
                {
                    throw TSVConfigError("tsvcfg.json: " + where + "\"descriptorRow\" is not a row number");
                }
                file->descriptorRow = row->get<int>();
            }
            file->internalName = name;
            list.tsvs.emplace_back(name, std::move(file));
        }
    }
    list.RefreshKeys();
    return list;
}

void TSVFileList::RefreshKeys()
{
    for (auto& [name, file] : tsvs)
    {
        file->internalName = name;
    }
}

} // namespace QOV::GoogleDriveAccess
