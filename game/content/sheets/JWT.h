#pragma once

#include "game/content/sheets/JWTParams.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QOV::GoogleDriveAccess::Internal
{

// The token could not be signed (no key, a container that does not open, a signing failure). The
// message names what failed, never the key or its password.
class JWTError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A JSON Web Token of the service account, signed with RS256 by the private key of a PKCS#12
// container.
class JWT
{
public:
    // The lifetime used when none is given.
    static constexpr std::int64_t DefaultExpirationSeconds = 3600;
    // The token's header.
    static constexpr std::string_view Header = R"({"alg":"RS256","typ":"JWT"})";

    // The issuer (the service account's address), the scope and the audience of the claims.
    std::string user;
    std::string scope;
    std::string aud;
    // Seconds since 1970-01-01 UTC.
    std::int64_t issueSeconds = 0;
    // The lifetime in seconds.
    std::int64_t expireSeconds = DefaultExpirationSeconds;
    // The bytes of the PKCS#12 container.
    std::vector<unsigned char> certData;

    JWT() = default;
    // A token of the given claims.
    JWT(std::string user, std::string scope, std::string aud, std::int64_t startSeconds,
        std::int64_t expireSeconds = DefaultExpirationSeconds);
    // A token of the parameters' claims (the start time still to be set).
    explicit JWT(const JWTParams& params);

    // Sets the issuer; returns this token.
    JWT& SetUser(std::string value);
    // Sets the scope; returns this token.
    JWT& SetScope(std::string value);
    // Sets the key container's bytes.
    void SetCertData(std::vector<unsigned char> bytes) { certData = std::move(bytes); }
    // Sets the key container's password (a secret: kept only for the signing).
    void SetCertPassword(std::string password) { certPassword = std::move(password); }

    // The packed token: header.claim.signature, each base64url; throws JWTError when it cannot be signed.
    std::string Get() const;
    // The claim JSON: {"iss","scope","aud","exp","iat"} in this order, without white space.
    std::string ClaimJson() const;

    // Base64 with the URL alphabet and no padding.
    static std::string EncodeToBase64Url(std::string_view text);
    // Base64 with the URL alphabet and no padding.
    static std::string EncodeToBase64Url(const std::vector<unsigned char>& bytes);
    // The text of a base64url string; throws std::invalid_argument when it is not base64url.
    static std::string DecodeFromBase64Url(std::string_view text);

private:
    std::string certPassword;
};

} // namespace QOV::GoogleDriveAccess::Internal
