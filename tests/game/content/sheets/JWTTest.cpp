/*
 * Checks the making of signed tokens: the URL-safe base64 coding, the exact header and claims, the
 * RS256 signature and the errors for bad parameters or keys. JWTParams carries the claims into a
 * JWT, which needs the PKCS#12 container and its password set before Get() can sign. TestKey from
 * the shared fixture header supplies the container and checks the signature.
 */
#include "game/content/sheets/JWT.h"

#include "SheetServiceFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using QOV::GoogleDriveAccess::Internal::JWT;
using QOV::GoogleDriveAccess::Internal::JWTError;
using QOV::GoogleDriveAccess::Internal::JWTParams;
using SheetTest::TestKey;

namespace
{
// Starts with one empty part and opens another at each separator, so empty parts are kept: "a..b"
// split at dots gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text)
    {
        if (c == separator)
        {
            parts.emplace_back();
        }
        else
        {
            parts.back() += c;
        }
    }
    return parts;
}
} // namespace

TEST(JWTTest, Base64UrlUsesTheUrlAlphabetWithoutPaddingAndDecodesBack)
{
    struct Case
    {
        std::string text;
        std::string encoded;
    };
    // Each character carries 6 bits, so one, two and three bytes give two, three and four
    // characters. The bytes FB FF split into 62, 63 and 60, which are "-", "_" and "8".
    const Case cases[] = {
        {"", ""},
        {"f", "Zg"},
        {"fo", "Zm8"},
        {"foo", "Zm9v"},
        {"\xfb\xff", "-_8"}, // "+/8=" in the standard alphabet
        {"{\"alg\":\"RS256\"}", "eyJhbGciOiJSUzI1NiJ9"},
        {"Grüße ✓", "R3LDvMOfZSDinJM"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(JWT::EncodeToBase64Url(c.text), c.encoded) << c.text;
        EXPECT_EQ(JWT::DecodeFromBase64Url(c.encoded), c.text) << c.encoded;
    }
    EXPECT_EQ(JWT::DecodeFromBase64Url("Zm8="), "fo"); // trailing padding is accepted
    EXPECT_THROW(JWT::DecodeFromBase64Url("Zm9v!"), std::invalid_argument);
    // One character holds 6 bits, too few for a byte, so no encoded text has this length.
    EXPECT_THROW(JWT::DecodeFromBase64Url("Z"), std::invalid_argument);
}

TEST(JWTTest, PacksTheClaimsAndSignsThemWithTheContainersKey)
{
    JWTParams params = JWTParams::FromJson(
        R"({"user":"builder@service.test","scope":"sheets.read","aud":"https://id.test/t","expireSeconds":600,"keyPath":"k"})");
    JWT jwt(params);
    // A fixed issue time makes the claims predictable: 1700000000 plus 600 seconds gives the exp
    // value 1700000600.
    jwt.issueSeconds = 1'700'000'000;
    jwt.SetCertData(TestKey::Get().container);
    jwt.SetCertPassword(TestKey::Password);

    std::string packed = jwt.Get();
    auto parts = Split(packed, '.');
    ASSERT_EQ(parts.size(), 3u);
    for (const auto& part : parts)
    {
        EXPECT_EQ(part.find_first_of("=+/"), std::string::npos) << part;
    }
    EXPECT_EQ(JWT::DecodeFromBase64Url(parts[0]), R"({"alg":"RS256","typ":"JWT"})");
    // The comparison is on the raw text, so the order of the claims and the absence of spaces
    // count as well.
    EXPECT_EQ(
        JWT::DecodeFromBase64Url(parts[1]),
        R"({"iss":"builder@service.test","scope":"sheets.read","aud":"https://id.test/t","exp":1700000600,"iat":1700000000})");
    // The signature covers the two encoded parts and the dot between them, not the decoded JSON.
    // One added character has to break it.
    EXPECT_TRUE(TestKey::Get().Verifies(parts[0] + "." + parts[1], JWT::DecodeFromBase64Url(parts[2])));
    EXPECT_FALSE(
        TestKey::Get().Verifies(parts[0] + "." + parts[1] + "x", JWT::DecodeFromBase64Url(parts[2])));
}

TEST(JWTTest, ASigningFailureNamesWhatFailedButNeverThePassword)
{
    // No container was set, so Get() has nothing to sign with and must throw.
    JWT noKey("user", "scope", "aud", 1'700'000'000);
    EXPECT_THROW(noKey.Get(), JWTError);

    JWT wrongPassword("user", "scope", "aud", 1'700'000'000);
    wrongPassword.SetCertData(TestKey::Get().container);
    wrongPassword.SetCertPassword("not-the-password");
    try
    {
        wrongPassword.Get();
        ADD_FAILURE() << "signed with a wrong password";
    }
    catch (const JWTError& error)
    {
        EXPECT_EQ(std::string(error.what()).find("not-the-password"), std::string::npos);
    }

    JWT garbage("user", "scope", "aud", 1'700'000'000);
    garbage.SetCertData({1, 2, 3, 4});
    EXPECT_THROW(garbage.Get(), JWTError);
}

TEST(JWTTest, ParametersOfTheWrongShapeAreRejected)
{
    EXPECT_THROW(JWTParams::FromJson("not json"), std::invalid_argument);
    EXPECT_THROW(JWTParams::FromJson("[1]"), std::invalid_argument);
    // 1e999 does not fit a double. The parser's range error has to surface as the same exception
    // type as a syntax error.
    EXPECT_THROW(JWTParams::FromJson(R"({"expireSeconds":1e999})"), std::invalid_argument);
    EXPECT_THROW(JWTParams::FromJson(R"({"user":5})"), std::invalid_argument);
    EXPECT_THROW(JWTParams::FromJson(R"({"expireSeconds":"600"})"), std::invalid_argument);
    // Absent members are allowed and stay empty or zero.
    EXPECT_EQ(JWTParams::FromJson(R"({"user":"a"})").ToString(),
              "[JWTParams: user=a, scope=, aud=, expireSeconds=0, keyPath=]");
}
