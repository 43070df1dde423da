/*
 * Turns a JSON object into token parameters and prints them for logs. Members that are absent or
 * null leave the field as JWTParams initialises it, unknown members are ignored, and a wrong type
 * throws std::invalid_argument.
 */
#include "game/content/sheets/JWTParams.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace QOV::GoogleDriveAccess::Internal
{

JWTParams JWTParams::FromJson(std::string_view text)
{
    nlohmann::json json;
    try
    {
        json = nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::exception&)
    {
        // The parser's own exception is replaced, so callers need to handle only
        // std::invalid_argument.
        throw std::invalid_argument("not a JSON object");
    }
    if (!json.is_object())
    {
        throw std::invalid_argument("not a JSON object");
    }
    JWTParams params;
    auto readText = [&json](const char* member, std::string& field)
    {
        auto it = json.find(member);
        if (it == json.end() || it->is_null())
        {
            return;
        }
        if (!it->is_string())
        {
            throw std::invalid_argument(std::string("\"") + member + "\" is not a text");
        }
        field = it->get<std::string>();
    };
    readText("user", params.user);
    readText("scope", params.scope);
    readText("aud", params.aud);
    readText("keyPath", params.keyPath);
    if (auto it = json.find("expireSeconds"); it != json.end() && !it->is_null())
    {
        // The range is tested before get<int>, which would narrow a larger number silently. 3600.0
        // is refused as a floating-point value, and 0 passes.
        if (!it->is_number_integer() || *it < 0 || *it > 2147483647)
        {
            throw std::invalid_argument("\"expireSeconds\" is not a whole number of seconds");
        }
        params.expireSeconds = it->get<int>();
    }
    return params;
}

std::string JWTParams::ToString() const
{
    // Prints the key's path, not its contents.
    return "[JWTParams: user=" + user + ", scope=" + scope + ", aud=" + aud +
           ", expireSeconds=" + std::to_string(expireSeconds) + ", keyPath=" + keyPath + "]";
}

} // namespace QOV::GoogleDriveAccess::Internal
