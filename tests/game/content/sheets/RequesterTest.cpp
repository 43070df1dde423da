/*
 * Checks HTTP fetching through the shared Requester and through a single Request, against the
 * fixture's loopback server. Start() gathers what the callbacks receive in an Outcome, while the
 * tests step frames until a text or an error has arrived. The error texts, the count of active
 * requests and the replacement of a running request are pinned down.
 */
#include "game/content/sheets/Requester.h"

#include "SheetServiceFixture.h"

using QOV::GoogleDriveAccess::Internal::Request;
using QOV::GoogleDriveAccess::Internal::Requester;

namespace
{
class RequesterTest : public SheetTest::SheetServiceFixture
{
protected:
    // Lists rather than flags, so a callback that runs twice, or a success together with a
    // failure, shows up in the comparisons.
    struct Outcome
    {
        std::vector<std::string> completed;
        std::vector<std::string> failed;
        std::vector<float> progress;
        bool Done() const { return !completed.empty() || !failed.empty(); }
    };
    // The callbacks refer to the outcome, so it has to outlive the request.
    void Start(const std::string& url, Outcome& outcome)
    {
        Requester::Instance()->StartRequest(
            url, [&](const std::string& text) { outcome.completed.push_back(text); },
            [&](const std::string& reason) { outcome.failed.push_back(reason); },
            [&](float progress) { outcome.progress.push_back(progress); });
    }
};
} // namespace

TEST_F(RequesterTest, ARequestHandsOverTheBodyOrTheErrorAndIsCountedWhileItRuns)
{
    AnswerSheet("7", 200, "a\tb");
    AnswerSheet("8", 429, "slow down");
    struct Case
    {
        std::string url;
        std::vector<std::string> completed;
        std::vector<std::string> failed;
    };
    // Tab 9 has no prepared answer, so the server replies 404. The last address is plain http
    // outside the loopback host, so the fixture's loopback exception does not cover it.
    const Case cases[] = {
        {Url("/spreadsheets/export?gid=7"), {"a\tb"}, {}},
        {Url("/spreadsheets/export?gid=8"), {}, {"HTTP error 429"}},
        {Url("/spreadsheets/export?gid=9"), {}, {"HTTP error 404"}},
        {"http://example.test/plain", {}, {"Only https addresses are fetched"}},
    };
    for (const auto& c : cases)
    {
        Outcome outcome;
        Start(c.url, outcome);
        ASSERT_TRUE(RunUntil([&] { return outcome.Done(); })) << c.url;
        EXPECT_EQ(outcome.completed, c.completed) << c.url;
        EXPECT_EQ(outcome.failed, c.failed) << c.url;
        ASSERT_FALSE(outcome.progress.empty());
        // Progress has to end at 1 after a failure too, not just after a success.
        EXPECT_EQ(outcome.progress.back(), 1.0f);
        EXPECT_EQ(Requester::Instance()->ActiveRequestCount(), 0u);
    }

    Outcome running;
    Start(Url("/spreadsheets/export?gid=7"), running);
    // No frame has been stepped yet: the request counts as active from the call itself.
    EXPECT_EQ(Requester::Instance()->ActiveRequestCount(), 1u);
    ASSERT_TRUE(RunUntil([&] { return running.Done(); }));
    EXPECT_EQ(Requester::Instance()->ActiveRequestCount(), 0u);
}

TEST_F(RequesterTest, WithoutNetworkARequestFailsAtOnce)
{
    network->connected = false;
    Outcome outcome;
    Start(Url("/spreadsheets/export?gid=7"), outcome);
    // No frame is stepped before this check, so the error callback must run inside StartRequest.
    EXPECT_EQ(outcome.failed, std::vector<std::string>{"No net"});
    EXPECT_EQ(Requester::Instance()->ActiveRequestCount(), 0u);
    EXPECT_TRUE(Exports().empty());
}

TEST_F(RequesterTest, ASecondGetStopsTheRunningOneAndLogsIt)
{
    AnswerSheet("7", 200, "first");
    AnswerSheet("8", 200, "second");
    Request request;
    std::vector<std::string> texts;
    auto keep = [&](const std::string& text) { texts.push_back(text); };
    request.Get(Url("/spreadsheets/export?gid=7"), keep, {}, {});
    EXPECT_TRUE(request.IsRunning());
    request.Get(Url("/spreadsheets/export?gid=8"), keep, {}, {});
    EXPECT_TRUE(LogContains("[Request] Reusing active request"));
    ASSERT_TRUE(RunUntil([&] { return !request.IsRunning(); }));
    // The extra frames give the replaced request time to deliver late; its text must still not
    // appear.
    RunFor(0.2);
    EXPECT_EQ(texts, std::vector<std::string>{"second"});
}
