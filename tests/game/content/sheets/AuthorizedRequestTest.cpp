#include "game/content/sheets/AuthorizedRequest.h"

#include "SheetServiceFixture.h"

using AuthStatus = QOV::GoogleDriveAccess::Internal::AuthManager::AuthStatus;
using QOV::GoogleDriveAccess::Internal::AuthManager;
using QOV::GoogleDriveAccess::Internal::AuthorizedRequest;
using QOV::GoogleDriveAccess::Internal::Requester;

namespace
{
class AuthorizedRequestTest : public SheetTest::SheetServiceFixture
{
protected:
    // The callbacks hold references to both lists, which must outlive the request. Lists instead
    // of flags also reveal a callback that fires twice.
    void Start(std::vector<std::string>& completed, std::vector<std::string>& failed)
    {
        Requester::Instance()->StartRequest<AuthorizedRequest>(
            Url("/spreadsheets/export?gid=7"), [&](const std::string& text) { completed.push_back(text); },
            [&](const std::string& reason) { failed.push_back(reason); });
    }
};
} // namespace

TEST_F(AuthorizedRequestTest, WithAValidTokenTheGetGoesOutOneFrameLaterWithTheBearerHeader)
{
    StoreValidToken("tok-stored");
    AnswerSheet("7", 200, "a\tb");
    std::vector<std::string> completed, failed;
    Start(completed, failed);
    loop->Step(0.02); // the request's first frame: nothing is sent yet
    // Real time passes here but no frame does, so a GET sent too early would have time to reach
    // the server and be recorded.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(Exports().empty());
    // Either callback ends the wait, so a failure shows up in the comparison below and not as a
    // timeout.
    ASSERT_TRUE(RunUntil([&] { return !completed.empty() || !failed.empty(); }));
    EXPECT_EQ(completed, std::vector<std::string>{"a\tb"});
    ASSERT_EQ(Exports().size(), 1u);
    EXPECT_EQ(Exports()[0].authorization, "Bearer tok-stored");
    EXPECT_TRUE(Assertions().empty()); // no sign-in was needed
}

TEST_F(AuthorizedRequestTest, WithoutATokenItSignsInFirstAndSendsTheNewToken)
{
    SignInWithTestKey();
    AnswerSheet("7", 200, "a\tb");
    std::vector<std::string> completed, failed;
    Start(completed, failed);
    ASSERT_TRUE(RunUntil([&] { return !completed.empty() || !failed.empty(); }, 10.0));
    EXPECT_EQ(completed, std::vector<std::string>{"a\tb"});
    EXPECT_EQ(Assertions().size(), 1u);
    ASSERT_EQ(Exports().size(), 1u);
    EXPECT_EQ(Exports()[0].authorization, "Bearer tok-123");
}

TEST_F(AuthorizedRequestTest, AFailingSignInIsAskedAgainEveryTwoSecondsUntilTheRequestGivesUp)
{
    AuthManager& auth = SignInWithTestKey();
    AnswerToken(503, "{}");
    std::vector<std::string> completed, failed;
    Start(completed, failed);
    // Small frames, so that each sign-in's answer is back well before the next check even on a busy
    // machine (a check while one is still out asks nothing).
    RunFor(11.5, 0.02);
    EXPECT_TRUE(failed.empty());
    ASSERT_TRUE(RunUntil([&] { return !failed.empty(); }, 1.0, 0.02));
    EXPECT_EQ(failed, std::vector<std::string>{"Timed out authing"});
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(auth.Status(), AuthStatus::AuthFailed);
    // Asked at the start and at the checks of 2, 4, 6, 8 and 10 seconds.
    EXPECT_EQ(Assertions().size(), 6u);
    EXPECT_TRUE(Exports().empty());
    EXPECT_EQ(Requester::Instance()->ActiveRequestCount(), 0u);
}
