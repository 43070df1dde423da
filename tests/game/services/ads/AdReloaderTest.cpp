/*
 * Checks the timing of AdReloader, which loads an ad once two things have both happened: the ad
 * has asked for a reload and the minimum interval has passed. A counting ad stands in for a real
 * one, and the tests raise its event directly and step time in frames. The last test covers
 * CountdownTimer alone, in scaled time and with automatic restart.
 */
#include "game/services/ads/AdReloader.h"

#include "support/GameRuntime.h"

#include <gtest/gtest.h>

namespace
{
// An ad that counts its loads.
class CountingAd : public QOV::Ads::IReloadableAd
{
public:
    std::string Id() const override { return "counting"; }
    Engine::Event<>& CanBeReloaded() override { return canBeReloaded; }
    void Load() override { ++loads; }

    Engine::Event<> canBeReloaded;
    int loads = 0;
};

class AdReloaderTest : public Testing::GameRuntimeTest
{
protected:
    // Runs frames of 1/60 s for `seconds`.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Belongs to the fixture, so it outlives the reloader that each test makes locally around it.
    CountingAd ad;
};
} // namespace

TEST_F(AdReloaderTest, ARequestBeforeTheIntervalLoadsWhenTheIntervalHasPassed)
{
    QOV::Ads::AdReloader reloader(ad, std::chrono::seconds(3));
    Seconds(1);
    ad.canBeReloaded.Raise();
    EXPECT_EQ(ad.loads, 0);
    Seconds(1.9);
    EXPECT_EQ(ad.loads, 0);
    Seconds(0.2);
    EXPECT_EQ(ad.loads, 1);
    // The countdown started again with the load (at 3 s): a request now waits for 6 s.
    ad.canBeReloaded.Raise();
    // Time is now about 3.1 + 2.8 = 5.9 s, just short of the second interval's end; the next 0.2 s
    // cross it.
    Seconds(2.8);
    EXPECT_EQ(ad.loads, 1);
    Seconds(0.2);
    EXPECT_EQ(ad.loads, 2);
}

TEST_F(AdReloaderTest, AnElapsedIntervalWaitsForARequestAndThenLoadsAtOnce)
{
    QOV::Ads::AdReloader reloader(ad, std::chrono::seconds(3));
    Seconds(10);
    EXPECT_EQ(ad.loads, 0);
    ad.canBeReloaded.Raise();
    EXPECT_EQ(ad.loads, 1);
    ad.canBeReloaded.Raise();
    EXPECT_EQ(ad.loads, 1);
}

TEST_F(AdReloaderTest, TheIntervalIsRealTimeAndAStoppedReloaderLoadsNothing)
{
    runtime->Clock().SetTimeScale(0);
    QOV::Ads::AdReloader reloader(ad, std::chrono::seconds(3));
    ad.canBeReloaded.Raise();
    Seconds(3.1);
    EXPECT_EQ(ad.loads, 1);
    reloader.Stop();
    ad.canBeReloaded.Raise();
    Seconds(10);
    EXPECT_EQ(ad.loads, 1);
    // No new request follows the restart, yet a load comes once a further interval has passed.
    reloader.Start();
    Seconds(3.1);
    EXPECT_EQ(ad.loads, 2);
}

TEST_F(AdReloaderTest, AnAutoResetCountdownElapsesOncePerIntervalOfScaledTime)
{
    QOV::Ads::CountdownTimer timer(std::chrono::milliseconds(500), true);
    timer.AutoReset = true;
    int elapsed = 0;
    timer.Elapsed.Subscribe([&] { ++elapsed; });
    timer.Start();
    // 61 frames are about 1.02 s, enough for two periods of 500 ms but not a third.
    Frames(61);
    EXPECT_EQ(elapsed, 2);
    runtime->Clock().SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(elapsed, 2);
    EXPECT_TRUE(timer.IsRunning());
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
}
