/*
 * Starts the analytics facade against a scripted service and checks which remote values it answers
 * and which events reach the service. A test scripts the service, calls Start to step frames until
 * the facade leaves Waiting, then reads the value or the recorded events. The service is a
 * singleton that outlives a test, so the fixture resets it on both sides.
 */
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/RemoteConfig.h"

#include "engine/core/MainThread.h"
#include "engine/sdk/analytics/AnalyticsService.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using External::Analytics::AnalyticsManager;
using External::Analytics::RemoteConfig;
using Service = Engine::Sdk::AnalyticsService;
using Status = AnalyticsManager::AnalyticsStatus;

namespace
{

class AnalyticsManagerTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        Service::Instance().Reset();
    }

    void TearDown() override
    {
        Service::Instance().Reset();
        GameRuntimeTest::TearDown();
    }

    // Starts the facade and runs frames until its start has ended (or `frames` have run), letting the
    // service's thread answer between frames.
    Status Start(int frames = 600)
    {
        auto& analytics = AnalyticsManager::Instance();
        analytics.Init();
        // The frame count bounds the wait: a start that doesn't end in time returns Waiting, which
        // fails the caller's check instead of hanging the run.
        for (int i = 0; i < frames && analytics.Status() == Status::Waiting; ++i)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            Frames();
        }
        return analytics.Status();
    }
};

} // namespace

TEST_F(AnalyticsManagerTest, BeforeAnyStartTheDefaultsHoldAndEventsAreDropped)
{
    EXPECT_TRUE(RemoteConfig::AdsEnabled());
    AnalyticsManager::Instance().SendEvent("level_start", true);
    EXPECT_TRUE(Service::Instance().RecordedEvents().empty());
    EXPECT_THROW(AnalyticsManager::Instance().GetRemoteValue("unknown"), std::out_of_range);
}

TEST_F(AnalyticsManagerTest, AReadyServiceAnswersItsValuesAndRecordsEvents)
{
    // Ads are on by default, so the false below can only come from the service's value.
    Service::Instance().SetRemoteValues({{"ads_on", "0"}});
    ASSERT_EQ(Start(), Status::Ready);
    EXPECT_FALSE(RemoteConfig::AdsEnabled());

    AnalyticsManager::Instance().SendEvent("level_start", true);
    AnalyticsManager::Instance().SendEvent("tap", false);
    auto events = Service::Instance().RecordedEvents();
    ASSERT_EQ(events.size(), 2u);
    // The flag decides the parameters: true adds iap_count, false leaves them empty, as the tap
    // event shows.
    EXPECT_NE(events[0].find(R"("event":"level_start","parameters":{"iap_count":0})"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find(R"("event":"tap","parameters":{})"), std::string::npos) << events[1];
}

TEST_F(AnalyticsManagerTest, AFailedStartKeepsTheDefaultsAndDropsEvents)
{
    struct Case
    {
        const char* name;
        Service::Script script;
    };
    const Case cases[] = {
        {"unavailable", {.available = false}},
        {"fetch fails", {.failFetch = true}},
        {"activation fails", {.failActivate = true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per case, so both singletons go back to their first state
        // here, before the next script is set.
        AnalyticsManager::Instance().ResetForTests();
        Service::Instance().Reset();
        Service::Instance().SetScript(c.script);
        Service::Instance().SetRemoteValues({{"ads_on", "0"}});
        EXPECT_EQ(Start(), Status::Failed);
        // The service holds "0" for this key, so "1" shows that the default stands even when only
        // the activation fails.
        EXPECT_EQ(AnalyticsManager::Instance().GetRemoteValue("ads_on"), "1");
        AnalyticsManager::Instance().SendEvent("level_start", false);
        EXPECT_TRUE(Service::Instance().RecordedEvents().empty());
    }
}

TEST_F(AnalyticsManagerTest, AStepThatTakesTooLongFailsTheStartWithoutHoldingItUp)
{
    Service::Instance().SetScript({.answerSeconds = 30});
    // Five seconds of frames at 1/60 s, and a few more.
    EXPECT_EQ(Start(5 * 60 + 5), Status::Failed);
    // A facade that waited for the 30-second answer would still be Waiting after these 305 frames.
    EXPECT_EQ(AnalyticsManager::Instance().GetRemoteValue("ads_on"), "1");
}
