/*
 * Exercises the analytics service in two roles: writing events to a local file as one JSON object
 * per line, and serving configuration values that change only after activation. Answers to
 * requests arrive through callbacks, which the tests turn into blocking waits with a promise and
 * its future.
 */
#include "engine/sdk/analytics/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <unistd.h>

using Engine::Sdk::AnalyticsService;

TEST(AnalyticsServiceTest, EventsAreAppendedAsJsonLinesAndEveryTextReadsBack)
{
    const auto file = std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(getpid()) + ".jsonl");
    // Events are appended, so a file left by an earlier process with the same id would add lines
    // to the count below.
    std::filesystem::remove(file);
    AnalyticsService service;
    service.SetEventLog(file);
    // The byte 0xFF is not valid UTF-8. It must come back as U+FFFD, the bytes EF BF BD, so that
    // the line still parses.
    service.LogEvent("ad_impression", {{"revenue", 0.25}, {"placement", std::string("summary\xff")}, {"n", int64_t{3}}});
    service.LogEvent("tap");

    std::ifstream in(file);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    EXPECT_FALSE(std::getline(in, extra));
    auto event = nlohmann::json::parse(first);
    EXPECT_EQ(event["event"], "ad_impression");
    EXPECT_DOUBLE_EQ(event["parameters"]["revenue"].get<double>(), 0.25);
    EXPECT_EQ(event["parameters"]["placement"], "summary\xEF\xBF\xBD");
    EXPECT_EQ(event["parameters"]["n"], 3);
    // An event without parameters writes an empty object; a missing key would read as null and
    // fail here.
    EXPECT_EQ(nlohmann::json::parse(second)["parameters"], nlohmann::json::object());
    std::filesystem::remove(file);
}

TEST(AnalyticsServiceTest, ActivatedValuesReplaceTheDefaultsOnlyAfterActivation)
{
    AnalyticsService service;
    service.SetDefaults({{"ads_on", "1"}});
    service.SetRemoteValues({{"ads_on", "0"}});
    // Blocks until the callback has delivered its result, and hangs if it is not called.
    auto answered = [](auto call)
    {
        std::promise<bool> promise;
        auto future = promise.get_future();
        call([&promise](bool ok) { promise.set_value(ok); });
        return future.get();
    };
    EXPECT_TRUE(answered([&](auto done) { service.Fetch(std::move(done)); }));
    // The fetched "0" is held back, so the default still answers.
    EXPECT_EQ(service.GetValue("ads_on"), "1");
    EXPECT_TRUE(answered([&](auto done) { service.Activate(std::move(done)); }));
    EXPECT_EQ(service.GetValue("ads_on"), "0");
    EXPECT_EQ(service.GetValue("missing"), "");
}

TEST(AnalyticsServiceTest, AResetDropsAnAnswerThatIsStillWaiting)
{
    AnalyticsService service;
    service.SetScript({.answerSeconds = 30});
    bool answered = false;
    service.Fetch([&answered](bool) { answered = true; });
    const auto start = std::chrono::steady_clock::now();
    service.Reset();
    std::promise<void> quick;
    service.CheckAndFixDependencies([&quick](bool) { quick.set_value(); });
    quick.get_future().wait();
    // Five seconds is far below the scripted thirty, so the dropped answer must not hold up later
    // requests.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(answered);
}
