/*
 * Reads one language's data from JSON in a single pass: the plain font name, then the custom
 * fonts, then the texts. Absent sections leave their fields empty, while the first malformed value
 * sets the error and drops the whole resource.
 */
#include "game/localization/LanguageResource.h"

#include <nlohmann/json.hpp>

namespace QOV::Localization
{

namespace
{
using Json = nlohmann::ordered_json;

// A missing key counts as success and leaves the output as it was; only a value of another type
// fails.
bool ReadString(const Json& object, const char* key, std::string& out, std::string& error)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        return true;
    }
    if (!it->is_string())
    {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}
} // namespace

std::optional<LanguageResource> LanguageResource::FromJson(std::string_view json, std::string& error)
{
    // The last argument turns parse exceptions off, so bad input comes back as a discarded value
    // that is tested below.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        error = "not a JSON object";
        return std::nullopt;
    }
    LanguageResource resource;
    if (!ReadString(root, "fontName", resource.fontName, error))
    {
        return std::nullopt;
    }
    if (auto fonts = root.find("customFontNames"); fonts != root.end())
    {
        if (!fonts->is_array())
        {
            error = "\"customFontNames\" is not a list";
            return std::nullopt;
        }
        for (const auto& entry : *fonts)
        {
            CustomFontName font;
            if (!entry.is_object() || !ReadString(entry, "keeperName", font.keeperName, error) ||
                !ReadString(entry, "fontName", font.fontName, error))
            {
                // Replaces the message ReadString may have set, so each malformed entry reports
                // the same error.
                error = "a custom font name is malformed";
                return std::nullopt;
            }
            resource.customFontNames.push_back(std::move(font));
        }
    }
    if (auto strings = root.find("strings"); strings != root.end())
    {
        if (!strings->is_object())
        {
            error = "\"strings\" is not an object";
            return std::nullopt;
        }
        // The ordered JSON type keeps the texts in the order of the file.
        for (const auto& [id, value] : strings->items())
        {
            // The factor 1.0 stands unless the entry gives its own: "Hi" keeps it, while {"text":
            // "Hi", "sizeMod": 0.8} ends with 0.8.
            LocalizedText text{id, {}, 1.0f};
            if (value.is_string())
            {
                text.text = value.get<std::string>();
            }
            else if (value.is_object() && value.contains("text") && value["text"].is_string())
            {
                // The check for the key has to come first, because indexing a constant JSON object
                // with a missing key is undefined.
                text.text = value["text"].get<std::string>();
                if (auto size = value.find("sizeMod"); size != value.end())
                {
                    if (!size->is_number())
                    {
                        error = "the size factor of \"" + id + "\" is not a number";
                        return std::nullopt;
                    }
                    text.sizeMod = size->get<float>();
                }
            }
            else
            {
                error = "the text of \"" + id + "\" is malformed";
                return std::nullopt;
            }
            resource.localizedStrings.push_back(std::move(text));
        }
    }
    return resource;
}

} // namespace QOV::Localization
