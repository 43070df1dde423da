/*
 * Checks sound synthesis from note names to the finished file: notes give the right frequencies,
 * the game's own recipes render within set limits, malformed recipes are refused with a telling
 * message, and a WAV file has the exact size. The game's recipes are found by listing their
 * folder, so a new one is covered without a change here.
 */
#include "tools/sfx/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace
{

// A missing or malformed file makes parse throw, which fails the calling test.
nlohmann::json Read(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

TEST(Synth, NoteNames)
{
    // An octave doubles the frequency, so A5 is 880. C4 lies nine semitones below A4: 440 /
    // 2^(9/12) = 261.6256. C#4 and Db4 are two names for one pitch.
    EXPECT_NEAR(Sfx::NoteFrequency("A4"), 440, 1e-9);
    EXPECT_NEAR(Sfx::NoteFrequency("A5"), 880, 1e-9);
    EXPECT_NEAR(Sfx::NoteFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(Sfx::NoteFrequency("C#4"), Sfx::NoteFrequency("Db4"), 1e-9);
    for (const char* bad : {"", "H4", "A", "A44", "Ax4", "A9"})
        EXPECT_THROW(Sfx::NoteFrequency(bad), Sfx::RecipeError) << bad;
}

// Every recipe of the game renders to sound that neither clips nor is silent; effects are short,
// music loops are long and join end to start without a jump.
TEST(Synth, EveryRecipeOfTheGameRendersCleanly)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RC_SOURCE_DIR) / "assets/sounds"))
    {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        const auto recipe = Read(entry.path());
        const Sfx::Sound s = Sfx::Render(recipe);
        float peak = 0;
        double sum = 0;
        for (float v : s.samples)
        {
            // A NaN would slip past the peak checks, because std::max(peak, NaN) returns peak.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(std::fabs(sum / s.samples.size()), 0.02); // no offset
        if (recipe.value("type", "") == "music")
        {
            EXPECT_GE(s.Seconds(), 30);
            EXPECT_EQ(s.channels, 2);
            const size_t n = s.samples.size();
            // The channels are interleaved, so n - 2 and 0 are the same channel in the last and
            // the first frame.
            EXPECT_LT(std::fabs(s.samples[n - 2] - s.samples[0]), 0.1f);
        }
        else
            EXPECT_LT(s.Seconds(), 3);
    }
    // Without this a nearly empty folder would pass, as the loop would have little to check.
    EXPECT_GE(count, 20);
}

TEST(Synth, BadRecipesAreRefusedWithAReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "object"},
        {R"({"type": "song"})", "unknown recipe type"},
        {R"({"type": "effect"})", "layers"},
        {R"({"layers": [{"wave": "buzz"}]})", "unknown wave"},
        {R"({"layers": [{"gain": "loud"}]})", "gain"},
        {R"({"layers": [{"decay": -1}]})", "decay"},
        {R"({"layers": [{"notes": []}]})", "notes"},
        {R"({"type": "music"})", "chords"},
        {R"({"type": "music", "chords": ["Cx"]})", "unknown chord"},
        {R"({"type": "music", "chords": ["C"], "tracks": [{"instrument": "lead", "notes": "C4:x"}]})", "length"},
        {R"({"type": "music", "chords": ["C"], "tracks": [{"instrument": "kazoo"}]})", "instrument"},
    };
    // Each text is valid JSON, so the error has to come from Render and not from the parser.
    for (const auto& [text, reason] : cases)
    {
        SCOPED_TRACE(text);
        try
        {
            Sfx::Render(nlohmann::json::parse(text));
            ADD_FAILURE() << "accepted";
        }
        catch (const Sfx::RecipeError& e)
        {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

TEST(Synth, WavFileHasTheHeaderAndLength)
{
    Sfx::Sound s;
    s.samples = {0.0f, 0.5f, -0.5f, 1.0f};
    const auto file = std::filesystem::path(RC_BINARY_DIR) / "synth_test.wav";
    Sfx::WriteWav(s, file);
    // A header of 44 bytes and four samples of two bytes each: 44 + 4 * 2 = 52.
    EXPECT_EQ(std::filesystem::file_size(file), 44u + 8u);
    std::filesystem::remove(file);
}

} // namespace
