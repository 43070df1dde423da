/*
 * Builds and signs the service account's token. Get encodes the header and the ClaimJson text,
 * opens the PKCS#12 container with its password, signs the joined text with the RSA key and
 * appends the encoded signature. The claims, start time, container bytes and password must
 * therefore be set before Get. Encode and Digit hold the two directions of the base64url
 * conversion.
 */
#include "game/content/sheets/JWT.h"

#include "game/foundation/PlatformLog.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace QOV::GoogleDriveAccess::Internal
{

namespace
{
// A character's place is the six-bit value it stands for, and Digit must stay the inverse of this
// order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Three bytes become four characters, and a rest of one or two bytes becomes two or three without
// padding: "Man" gives "TWFu", "Ma" gives "TWE" and "M" gives "TQ". The reserved size rounds up to
// whole groups.
std::string Encode(const unsigned char* data, size_t size)
{
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < size; i += 3)
    {
        unsigned value = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += kAlphabet[(value >> 6) & 63];
        out += kAlphabet[value & 63];
    }
    if (size - i == 1)
    {
        unsigned value = unsigned(data[i]) << 16;
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
    }
    else if (size - i == 2)
    {
        unsigned value = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8);
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += kAlphabet[(value >> 6) & 63];
    }
    return out;
}

// Accepts '+' and '/' beside '-' and '_', so text in the standard base64 alphabet decodes too.
// Other characters give -1.
int Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9')
    {
        return c - '0' + 52;
    }
    if (c == '-' || c == '+')
    {
        return 62;
    }
    if (c == '_' || c == '/')
    {
        return 63;
    }
    return -1;
}

// These deleters let unique_ptr release the OpenSSL objects on every way out of Get, including the
// throws.
struct Pkcs12Deleter
{
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
struct KeyDeleter
{
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct CertDeleter
{
    void operator()(X509* p) const { X509_free(p); }
};
struct DigestDeleter
{
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
} // namespace

JWT::JWT(std::string user, std::string scope, std::string aud, std::int64_t startSeconds,
         std::int64_t expireSeconds)
    : user(std::move(user)), scope(std::move(scope)), aud(std::move(aud)), issueSeconds(startSeconds),
      expireSeconds(expireSeconds)
{
}

// A lifetime of 0 or less becomes 3600 seconds, while 600 stays 600. The other constructor takes
// its lifetime unchanged. `keyPath` is not used here, so the caller supplies the container through
// SetCertData.
JWT::JWT(const JWTParams& params)
    : user(params.user), scope(params.scope), aud(params.aud),
      expireSeconds(params.expireSeconds > 0 ? params.expireSeconds : DefaultExpirationSeconds)
{
}

JWT& JWT::SetUser(std::string value)
{
    user = std::move(value);
    return *this;
}

JWT& JWT::SetScope(std::string value)
{
    scope = std::move(value);
    return *this;
}

std::string JWT::ClaimJson() const
{
    // The ordered type keeps the members in insertion order; the plain json type would sort them
    // by name.
    nlohmann::ordered_json claim;
    claim["iss"] = user;
    claim["scope"] = scope;
    claim["aud"] = aud;
    // The expiry is absolute: a start of 1000 with a lifetime of 3600 gives 4600.
    claim["exp"] = issueSeconds + expireSeconds;
    claim["iat"] = issueSeconds;
    // Invalid UTF-8 is replaced instead of making dump throw.
    return claim.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JWT::Get() const
{
    // Only logged: the token is still built, with "iat" 0 and "exp" equal to the lifetime.
    if (issueSeconds == 0)
    {
        Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Error,
                                          "[JWT] Attepmting to get packed JWT without setting start time");
    }
    // The signature covers exactly these characters, so the same string is signed and returned.
    std::string signedPart = EncodeToBase64Url(Header) + "." + EncodeToBase64Url(ClaimJson());
    if (certData.empty())
    {
        throw JWTError("no key container");
    }

    // d2i_PKCS12 advances the pointer it is given, hence the separate cursor.
    const unsigned char* cursor = certData.data();
    std::unique_ptr<PKCS12, Pkcs12Deleter> container(
        d2i_PKCS12(nullptr, &cursor, static_cast<long>(certData.size())));
    if (!container)
    {
        throw JWTError("the key container is not PKCS#12");
    }
    EVP_PKEY* rawKey = nullptr;
    X509* rawCert = nullptr;
    // On success the key and certificate belong to the caller and go straight into the owners
    // below.
    if (PKCS12_parse(container.get(), certPassword.c_str(), &rawKey, &rawCert, nullptr) != 1)
    {
        EVP_PKEY_free(rawKey);
        X509_free(rawCert);
        throw JWTError("the key container does not open with its password");
    }
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(rawKey);
    std::unique_ptr<X509, CertDeleter> cert(rawCert);
    // A container may hold a certificate without a key, and RS256 works only with RSA.
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA)
    {
        throw JWTError("the key container holds no RSA private key");
    }

    std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
    size_t length = 0;
    // Without an output buffer EVP_DigestSign only reports the largest signature size. The second
    // call signs and sets the real length, which the resize applies. A 2048-bit key gives 256
    // bytes, or 342 characters.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length,
                       reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size()) != 1)
    {
        throw JWTError("signing failed");
    }
    std::vector<unsigned char> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size()) != 1)
    {
        throw JWTError("signing failed");
    }
    signature.resize(length);
    return signedPart + "." + EncodeToBase64Url(signature);
}

std::string JWT::EncodeToBase64Url(std::string_view text)
{
    return Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string JWT::EncodeToBase64Url(const std::vector<unsigned char>& bytes)
{
    return Encode(bytes.data(), bytes.size());
}

std::string JWT::DecodeFromBase64Url(std::string_view text)
{
    while (!text.empty() && text.back() == '=')
    {
        text.remove_suffix(1);
    }
    // One leftover character carries six bits, too few for a byte.
    if (text.size() % 4 == 1)
    {
        throw std::invalid_argument("not base64url: bad length");
    }
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned value = 0;
    int bits = 0;
    for (char c : text)
    {
        int digit = Digit(c);
        if (digit < 0)
        {
            throw std::invalid_argument("not base64url: bad character");
        }
        // Bits collect until a byte is full. For "TWE", the first two digits give 12 bits, so 'M'
        // comes out and 4 remain; the third makes 10, so 'a' comes out and the last 2 are dropped.
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

} // namespace QOV::GoogleDriveAccess::Internal
