/*
 * Checks the SDL audio backend in two ways: through a mixer and an audio source on SDL's dummy
 * driver, and by calling Mix directly and reading the samples it writes. For the second way the
 * tests write small WAV files with known samples, load them, start voices and ask for an exact
 * number of frames, so the expected output can be worked out by hand. Each Mix call moves the
 * voices on, so an expected index depends on the frames taken by earlier calls in the same test.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/Mixer.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine::Audio;

namespace
{

// A mono 16-bit WAV at 44100 Hz holding the samples given.
std::filesystem::path WriteWav(const std::string& name, const std::vector<int16_t>& samples)
{
    const auto file = std::filesystem::path(RC_BINARY_DIR) / name;
    std::ofstream out(file, std::ios::binary);
    // The integers are written as they lie in memory, which is the WAV byte order on a
    // little-endian machine.
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, then come the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is PCM, followed by one channel. One frame is therefore 2 bytes, which gives the
    // 44100 * 2 bytes per second below.
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return file;
}

// Mixes a number of output frames and gives the left channel of each.
std::vector<int16_t> MixFrames(SdlAudioBackend& backend, int frames)
{
    // The buffer starts with a value other than 0, so a test that expects silence also proves that
    // Mix wrote zeros. A frame is 4 bytes: two channels of 16 bits.
    std::vector<int16_t> stereo(static_cast<size_t>(frames) * 2, 12345);
    backend.Mix(reinterpret_cast<uint8_t*>(stereo.data()), frames * 4);
    std::vector<int16_t> left;
    for (int i = 0; i < frames; ++i)
        left.push_back(stereo[static_cast<size_t>(i) * 2]);
    return left;
}

TEST(SdlAudioBackend, PlaysPausesAndStopsOnTheDummyDriver)
{
    // Must come before the backend is made, because SDL picks its driver when audio is
    // initialised.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.Ok()) << backend.Error();
    const auto file = WriteWav("sdl_audio_test.wav", std::vector<int16_t>(44100, 0));
    auto mixer = Mixer::CreateDefault(backend);
    const auto clip = mixer->Clip(file);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(backend.ClipLength(*clip), 1.0f, 0.05f);
    EXPECT_FALSE(mixer->Clip(std::filesystem::path(RC_BINARY_DIR) / "missing.wav"));
    AudioSource s(*mixer, mixer->FindGroup("Music"));
    s.SetClip(clip);
    // Looping keeps the one-second clip from ending by itself between the checks, however slow the
    // run is.
    s.loop = true;
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    s.Pause();
    EXPECT_TRUE(s.IsPaused());
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    mixer->SetFloat("MusicVolume", -6);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    std::filesystem::remove(file);
}

TEST(SdlAudioBackend, MixesOverlappingVoicesAtTheirVolumesAndEndsOneShots)
{
    SdlAudioBackend backend(44100);
    const auto quiet = backend.LoadClip(WriteWav("sdl_mix_quiet.wav", std::vector<int16_t>(100, 1000)));
    const auto loud = backend.LoadClip(WriteWav("sdl_mix_loud.wav", std::vector<int16_t>(50, 20000)));
    ASSERT_TRUE(quiet && loud);
    EXPECT_NEAR(backend.ClipLength(*quiet), 100 / 44100.0f, 1e-6f);

    const int a = backend.Play(*quiet, false, 1);
    const int b = backend.Play(*quiet, false, 0.5f);
    auto out = MixFrames(backend, 40);
    // 1000 * 1 + 1000 * 0.5 = 1500.
    EXPECT_NEAR(out[0], 1500, 2) << "the two voices are summed, each at its own volume";
    backend.SetVolume(b, 0);
    out = MixFrames(backend, 40);
    EXPECT_NEAR(out[0], 1000, 2);

    // Two loud voices clip at the top of the range instead of wrapping around.
    const int c = backend.Play(*loud, false, 1);
    const int d = backend.Play(*loud, false, 1);
    // The quiet voices have played 80 of their 100 frames, so they end after index 19 here. The
    // loud pair alone sums to 40000, which is held at 32767, so the output stays the same on both
    // sides of that end.
    out = MixFrames(backend, 30);
    EXPECT_NEAR(out[0], 32767, 2);
    EXPECT_NEAR(out[19], 32767, 2) << "the quiet voice ends after its 100th frame";
    EXPECT_NEAR(out[20], 32767, 2);
    EXPECT_FALSE(backend.IsPlaying(a));
    EXPECT_FALSE(backend.IsPlaying(b));
    EXPECT_TRUE(backend.IsPlaying(c) && backend.IsPlaying(d));
    // The loud voices have 20 of their 50 frames left: index 19 is their last sound and index 20
    // is silence.
    out = MixFrames(backend, 30);
    EXPECT_NEAR(out[19], 32767, 2);
    EXPECT_EQ(out[20], 0) << "the loud one-shots end after their 50 frames";
    EXPECT_FALSE(backend.IsPlaying(c) || backend.IsPlaying(d));
}

TEST(SdlAudioBackend, LoopsPausesInPlaceAndKeepsOldVoiceIdsAway)
{
    SdlAudioBackend backend(44100);
    std::vector<int16_t> ramp;
    for (int16_t i = 1; i <= 10; ++i)
        ramp.push_back(static_cast<int16_t>(i * 1000));
    const auto clip = backend.LoadClip(WriteWav("sdl_mix_ramp.wav", ramp));
    ASSERT_TRUE(clip);

    const int looping = backend.Play(*clip, true, 1);
    // The ramp has ten frames, so index 10 is its first sample again and index 13 its fourth. The
    // voice stops there with the fifth, 5000, as its next sample.
    auto out = MixFrames(backend, 14);
    EXPECT_NEAR(out[9], 10000, 2);
    EXPECT_NEAR(out[10], 1000, 2) << "a loop starts over";
    EXPECT_NEAR(out[13], 4000, 2);

    backend.Pause(looping);
    out = MixFrames(backend, 5);
    EXPECT_EQ(out, std::vector<int16_t>(5, 0)) << "a paused voice is silent";
    // IsPlaying tells whether a voice has ended, not whether it sounds: a paused voice still
    // counts.
    EXPECT_TRUE(backend.IsPlaying(looping));
    backend.Resume(looping);
    out = MixFrames(backend, 1);
    EXPECT_NEAR(out[0], 5000, 2) << "and goes on where it was paused";

    backend.Stop(looping);
    EXPECT_FALSE(backend.IsPlaying(looping));
    std::vector<int> voices;
    for (int i = 0; i < SdlAudioBackend::Voices; ++i)
        voices.push_back(backend.Play(*clip, true, 1));
    EXPECT_EQ(backend.Play(*clip, false, 1), -1) << "every voice is taken";
    // The full set of voices includes the place that `looping` gave up, so the voice now there
    // must carry a different id. Otherwise the stale calls below would stop or pause it.
    EXPECT_EQ(std::count(voices.begin(), voices.end(), looping), 0);
    backend.Stop(looping);
    backend.Pause(looping);
    for (int v : voices)
        EXPECT_TRUE(backend.IsPlaying(v)) << "an old id controls nothing";
    EXPECT_NE(MixFrames(backend, 1)[0], 0);
}

TEST(SdlAudioBackend, ConvertsClipsToTheOutputFormatAndRefusesOtherFiles)
{
    // A 22050 Hz clip played at 44100 Hz lasts as long and holds about twice the frames.
    SdlAudioBackend backend(44100);
    const auto file = std::filesystem::path(RC_BINARY_DIR) / "sdl_mix_22050.wav";
    {
        // 2205 samples at 22050 Hz last 0.1 s. WriteWav states 44100 Hz in the header, so the rate
        // is overwritten afterwards; the block closes the file before it is loaded.
        std::vector<int16_t> samples(2205, 8000);
        WriteWav("sdl_mix_22050.wav", samples);
        std::fstream patch(file, std::ios::in | std::ios::out | std::ios::binary);
        const uint32_t rate = 22050, bytesPerSecond = 22050 * 2;
        // The sample rate is at byte 24: 12 bytes of RIFF header, 8 of chunk header, then 2 each
        // for format and channels. The bytes per second follow it directly.
        patch.seekp(24);
        patch.write(reinterpret_cast<const char*>(&rate), 4);
        patch.write(reinterpret_cast<const char*>(&bytesPerSecond), 4);
    }
    const auto clip = backend.LoadClip(file);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(backend.ClipLength(*clip), 0.1f, 0.002f);
    backend.Play(*clip, false, 1);
    // The converted clip has about 4410 frames, so frame 1000 lies well inside it, away from the
    // edges where resampling may bend the constant level.
    EXPECT_NEAR(MixFrames(backend, 2000)[1000], 8000, 40);

    const auto notWav = std::filesystem::path(RC_BINARY_DIR) / "sdl_mix_not_a.wav";
    // The text begins with "RIFF", so looking at the first four bytes alone would not be enough to
    // refuse it.
    std::ofstream(notWav) << "RIFF but not really";
    EXPECT_FALSE(backend.LoadClip(notWav)) << "a file that is no WAV is refused";
}

} // namespace
