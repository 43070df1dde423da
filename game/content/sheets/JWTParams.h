#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QOV::GoogleDriveAccess::Internal
{

// The sign-in's parameters, a JSON document with the members below (read by name).
struct JWTParams
{
    // The service account's address (the token's issuer).
    std::string user;
    // The access asked for.
    std::string scope;
    // The token's audience.
    std::string aud;
    // The token's lifetime in seconds (0: the default hour).
    int expireSeconds = 0;
    // Where the key container lies: an absolute path, or one relative to the parameters' file.
    std::string keyPath;

    // Reads the members; throws std::invalid_argument (naming the member, never a value) when the
    // text is not a JSON object or a member has the wrong type.
    static JWTParams FromJson(std::string_view text);
    // "[JWTParams: user={0}, scope={1}, aud={2}, expireSeconds={3}, keyPath={4}]".
    std::string ToString() const;
};

} // namespace QOV::GoogleDriveAccess::Internal
