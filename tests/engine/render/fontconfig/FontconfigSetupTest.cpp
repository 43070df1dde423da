#include "engine/render/fontconfig/FontconfigSetup.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>

using namespace Engine::Render;

namespace
{

// A font file for the family, through the configuration given.
bool FindsAFont(FcConfig* config)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    const bool found = match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (match != nullptr)
    {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

TEST(FontconfigSetupTest, TheBackgroundLoadIsTheConfigurationLookupsUseAndReleaseWaitsForIt)
{
    FontconfigSetup::LoadInBackground();
    FontconfigSetup::LoadInBackground(); // started already: nothing more
    FcConfig* config = FontconfigSetup::Config();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(FontconfigSetup::Config(), config);
    EXPECT_EQ(FcConfigGetCurrent(), config);
    EXPECT_TRUE(FindsAFont(config));

    // Freed while a load is under way: the load ends first, and the next lookup loads again.
    FontconfigSetup::Release();
    FontconfigSetup::LoadInBackground();
    FontconfigSetup::Release();
    FcConfig* again = FontconfigSetup::Config();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(FindsAFont(again));
    FontconfigSetup::Release();
}

TEST(FontconfigSetupTest, LookupsNeedNotWaitForThePreparationWhichWaitForPreparationAwaits)
{
    std::promise<void> gate;
    std::atomic<bool> prepared = false;
    FontconfigSetup::LoadInBackground(
        [&, open = gate.get_future().share()](FcConfig* config)
        {
            open.wait();
            prepared = FindsAFont(config);
        });
    FcConfig* config = FontconfigSetup::Config();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(FindsAFont(config)); // beside the preparation, still held at its gate
    EXPECT_FALSE(prepared);
    gate.set_value();
    FontconfigSetup::WaitForPreparation();
    EXPECT_TRUE(prepared);
    FontconfigSetup::Release();
}

} // namespace
