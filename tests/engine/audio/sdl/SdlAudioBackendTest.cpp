/*
 * Runs the mixer and an audio source on the real SDL backend, using SDL's dummy driver so that no
 * sound hardware is needed. The test writes its own WAV file, loads it through the mixer, takes
 * the source through play, pause, resume and stop, and then deletes the file.
 */
#include "engine/audio/Mixer.h"
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace Engine::Audio;

namespace
{

// A short mono 16-bit WAV of silence.
void WriteWav(const std::filesystem::path& file, int samples)
{
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 36 bytes of remaining header plus 2 per sample,
    // so 88236 for 44100 samples.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (int i = 0; i < samples; ++i)
        u16(0);
}

TEST(SdlAudioBackend, PlaysPausesAndStopsOnTheDummyDriver)
{
    // Has to be set before the backend is created, since SDL picks its driver when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.Ok()) << backend.Error();
    const auto file = std::filesystem::path(RC_BINARY_DIR) / "sdl_audio_test.wav";
    WriteWav(file, 44100);
    auto mixer = Mixer::CreateDefault(backend);
    const auto clip = mixer->Clip(file);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(backend.ClipLength(*clip), 1.0f, 0.05f);
    EXPECT_FALSE(mixer->Clip(std::filesystem::path(RC_BINARY_DIR) / "missing.wav"));
    AudioSource s(*mixer, mixer->FindGroup("Music"));
    s.SetClip(clip);
    // Looping keeps the one-second clip from ending while the checks below run.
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

} // namespace
