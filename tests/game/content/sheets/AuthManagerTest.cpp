/*
 * Checks the service sign-in from the signed request to the stored token, against the fixture's
 * server, storage, clock and log. A request moves the status to Authing, and stepping frames
 * brings it to Authd or AuthFailed. A good token is written to storage with its expiry, and a new
 * manager instance picks it up from there. The tests also make sure that secrets stay out of the
 * log.
 */
#include "game/content/sheets/AuthManager.h"

#include "SheetServiceFixture.h"
#include "game/content/sheets/JWT.h"

#include <nlohmann/json.hpp>

using Internal = QOV::GoogleDriveAccess::Internal::AuthManager;
using AuthStatus = QOV::GoogleDriveAccess::Internal::AuthManager::AuthStatus;
using QOV::GoogleDriveAccess::Internal::JWT;
using Utility::DateTime;

namespace
{
class AuthManagerTest : public SheetTest::SheetServiceFixture
{
protected:
    // Leaving Authing counts as the end whether the sign-in worked or not, so callers still have
    // to check the status.
    bool SignInEnds(Internal& auth)
    {
        return RunUntil([&] { return auth.Status() != AuthStatus::Authing; });
    }
};
} // namespace

TEST_F(AuthManagerTest, SignsInWithASignedTokenAndKeepsTheTokenForAnHourInProtectedStorage)
{
    // The sign-in starts at 10:00 local time; the answer's own lifetime and the parameters' are not used.
    Internal::SetClock(
        {[] { return DateTime(2026, 3, 1, 10, 0, 0); }, [] { return DateTime(2026, 3, 1, 9, 0, 0); }});
    Internal& auth = SignInWithTestKey();
    int refreshed = 0;
    auto id = Internal::AccessTokenRefreshedEvent().Subscribe([&] { ++refreshed; });

    auth.RequestAuth();
    EXPECT_EQ(auth.Status(), AuthStatus::Authing);
    EXPECT_FALSE(auth.IsReadyToRequest());
    ASSERT_TRUE(SignInEnds(auth));
    Internal::AccessTokenRefreshedEvent().Unsubscribe(id);

    EXPECT_EQ(auth.Status(), AuthStatus::Authd) << auth.AuthFailureReason();
    EXPECT_TRUE(auth.IsTokenValid());
    EXPECT_EQ(auth.AuthFailureReason(), "");
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(auth.AccessToken()->Token, "tok-123");
    // 10:00 on the first clock plus 3600 seconds. The clock stands still, so the full 3600 are
    // still left in the next check.
    EXPECT_EQ(auth.AccessToken()->ExpirationDate, DateTime(2026, 3, 1, 11, 0, 0));
    EXPECT_EQ(auth.ExpirationSeconds(), 3600);
    EXPECT_EQ(storage.Get("AccessToken"), "tok-123");
    EXPECT_EQ(storage.Get("AccessTokenExp"), std::to_string(DateTime(2026, 3, 1, 11, 0, 0).Ticks()));

    // The server received the bearer grant with a token signed by the container's key.
    ASSERT_EQ(Assertions().size(), 1u);
    EXPECT_EQ(grants[0], "urn:ietf:params:oauth:grant-type:jwt-bearer");
    std::string assertion = Assertions()[0];
    // The assertion has three parts joined by dots, and the signature covers everything before the
    // last dot. In aa.bbb.cc the last dot is at 6 and the first at 2, so the claim starts at 3 and
    // is 6 - 2 - 1 = 3 characters long.
    size_t second = assertion.rfind('.');
    ASSERT_NE(second, std::string::npos);
    EXPECT_TRUE(SheetTest::TestKey::Get().Verifies(assertion.substr(0, second),
                                                   JWT::DecodeFromBase64Url(assertion.substr(second + 1))));
    auto claim = nlohmann::json::parse(JWT::DecodeFromBase64Url(
        assertion.substr(assertion.find('.') + 1, second - assertion.find('.') - 1)));
    EXPECT_EQ(claim["iss"], "builder@service.test");
    // A tick is 100 nanoseconds, so dividing by 10,000,000 turns the ticks since 1970 into Unix
    // seconds.
    EXPECT_EQ(claim["iat"], (DateTime(2026, 3, 1, 9, 0, 0) - DateTime(1970, 1, 1)).Ticks() / 10'000'000);
    // The assertion itself is valid for 600 seconds, independent of the hour for which the token
    // is kept.
    EXPECT_EQ(claim["exp"].get<int64_t>() - claim["iat"].get<int64_t>(), 600);

    // Neither the token nor the key's password ever reaches the log.
    EXPECT_FALSE(LogContains("tok-123"));
    EXPECT_FALSE(LogContains(SheetTest::TestKey::Password));
}

TEST_F(AuthManagerTest, BadAnswersFailTheSignInWithAReasonAndStoreNothing)
{
    struct Case
    {
        int status;
        std::string body;
        std::string reason;
    };
    // An error status wins over the body, so the 500 fails even though it carries a token. Among
    // the 200 answers, a body without a token is quoted in the reason, including 1e999, which is
    // too large for a double. When access_token is present but unusable, the body is withheld,
    // since quoting it would put tok-leak in the log.
    const Case cases[] = {
        {500, R"({"access_token":"tok-leak"})", "WWW error:\nHTTP error 500"},
        {401, R"({"error":"invalid_grant"})", "WWW error:\nHTTP error 401"},
        {200, R"({"error":"invalid_grant"})", "No token returned:\n{\"error\":\"invalid_grant\"}"},
        {200, "<html>busy</html>", "No token returned:\n<html>busy</html>"},
        {200, R"({"expires_in":1e999})", "No token returned:\n{\"expires_in\":1e999}"},
        {200, R"({"access_token":["tok-leak"]})",
         "No token returned:\n(the answer's access_token is not a text)"},
        {200, R"({"access_token":""})", "No token returned:\n(the answer's access_token is not a text)"},
    };
    Internal& auth = SignInWithTestKey();
    for (const auto& c : cases)
    {
        AnswerToken(c.status, c.body);
        // The same manager goes through all the cases, so a failed sign-in must not block the next
        // request.
        auth.RequestAuth();
        ASSERT_TRUE(SignInEnds(auth));
        EXPECT_EQ(auth.Status(), AuthStatus::AuthFailed) << c.body;
        EXPECT_EQ(auth.AuthFailureReason(), c.reason);
        EXPECT_FALSE(auth.AccessToken());
        EXPECT_FALSE(storage.Get("AccessToken"));
    }
    EXPECT_FALSE(LogContains("tok-leak"));
}

TEST_F(AuthManagerTest, MissingParametersKeyOrNetworkFailTheSignInBeforeAnyRequest)
{
    // The faults pile up and none is repaired, so each reason also shows which check comes first.
    // With the key file gone and the parameters broken, the parameters are reported; with the
    // network down as well, only the network is.
    Internal& auth = SignInWithTestKey("wrong password");
    auth.RequestAuth();
    EXPECT_EQ(auth.Status(), AuthStatus::AuthFailed);
    EXPECT_EQ(auth.AuthFailureReason(), "Signing failed: the key container does not open with its password");
    EXPECT_FALSE(LogContains("wrong password"));

    std::filesystem::remove(root / "key.p12");
    auth.RequestAuth();
    EXPECT_TRUE(LogContains("[JWT] Key not found!"));
    EXPECT_EQ(auth.AuthFailureReason(), "Signing failed: no key container");

    std::ofstream(root / "jwtParams.json") << "{not json";
    auth.RequestAuth();
    EXPECT_EQ(auth.AuthFailureReason(), "No JWT params");
    EXPECT_TRUE(LogContains("[AuthManager] Couldnt parse jwtParams: not a JSON object"));

    network->connected = false;
    auth.RequestAuth();
    EXPECT_EQ(auth.AuthFailureReason(), "No net");
    EXPECT_TRUE(Assertions().empty());
}

TEST_F(AuthManagerTest, AStoredTokenIsUsedOnlyWhileItIsValidAndClearedWhenItExpires)
{
    struct Case
    {
        std::string expiry;
        AuthStatus status;
    };
    auto ticks = [](double secondsFromNow)
    { return std::to_string(DateTime::Now().AddSeconds(secondsFromNow).Ticks()); };
    const Case cases[] = {
        {ticks(-60), AuthStatus::NotAuthd},
        {"soon", AuthStatus::NotAuthd},
        {"", AuthStatus::NotAuthd},
        {ticks(3.5), AuthStatus::Authd}, // 3 whole seconds left
    };
    for (const auto& c : cases)
    {
        // Dropping the singletons makes Instance() build a new manager that reads the storage
        // again, so the stored values must be set before that call.
        Utility::Singletons::ResetForTests();
        storage.Set("AccessToken", "tok-stored");
        storage.Set("AccessTokenExp", c.expiry);
        Internal& auth = *Internal::Instance();
        EXPECT_EQ(auth.Status(), c.status) << c.expiry;
    }
    // The last one expires after its seconds of real time.
    Internal& auth = *Internal::Instance();
    // After 2 seconds the 3 whole seconds are not used up; after 4 they are.
    RunFor(2.0, 0.5);
    EXPECT_EQ(auth.Status(), AuthStatus::Authd);
    RunFor(2.0, 0.5);
    EXPECT_EQ(auth.Status(), AuthStatus::AuthExpired);
    EXPECT_FALSE(auth.AccessToken());
    EXPECT_FALSE(storage.Get("AccessToken"));
    EXPECT_FALSE(storage.Get("AccessTokenExp"));
}
