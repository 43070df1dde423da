/*
 * Checks volume conversion, mixer groups and audio sources against a backend that makes no sound
 * but records calls. Sources ask the mixer for clips and play them as voices on the backend, where
 * a voice's volume is the source's own volume times that of its group. Time moves when a test
 * calls Advance, so positions and clip ends can be worked out exactly.
 */
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

using namespace Engine::Audio;

namespace
{

TEST(Mixer, DecibelsFromVolumesAndBack)
{
    struct Case
    {
        float linear, db;
    };
    // The value is 20 * log10(volume), held between -80 and 0. Zero and negative volumes have no
    // logarithm and give the floor, and 2 is cut to full volume.
    for (const Case c : {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0.1f, -20}, Case{0.0001f, -80}, Case{0, -80},
                         Case{-1, -80}, Case{2, 0}})
    {
        SCOPED_TRACE(c.linear);
        EXPECT_NEAR(Mixer::LinearToDb(c.linear), c.db, 1e-3f);
    }
    // The formula would give 0.0001 here, but the floor has to mean true silence.
    EXPECT_EQ(Mixer::DbToLinear(-80), 0);
    EXPECT_NEAR(Mixer::DbToLinear(-6.0206f), 0.5f, 1e-4f);
}

struct MixerFixture : ::testing::Test
{
    // Declared before the mixer, which is built on it, so it is created first and destroyed last.
    NullAudioBackend backend;
    std::unique_ptr<Mixer> mixer = Mixer::CreateDefault(backend);
};

TEST_F(MixerFixture, ExposedParametersScaleTheirGroupsVoices)
{
    MixerGroup* music = mixer->FindGroup("Music");
    MixerGroup* effect = mixer->FindGroup("Effect");
    ASSERT_TRUE(music && effect);
    AudioSource track(*mixer, music);
    AudioSource shots(*mixer, effect);
    track.SetClip(mixer->Clip("MusicMenu.wav"));
    track.loop = true;
    track.SetVolume(0.5f);
    track.Play();
    shots.PlayOneShot(*mixer->Clip("menu_button.wav"));
    // Takes decibels, not a linear volume, and must reach voices that are already playing. Voices
    // are numbered in the order they started: the track is 0 and the one-shot is 1.
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", Mixer::LinearToDb(0.5f)));
    EXPECT_NEAR(backend.VolumeOf(0), 0.25f, 1e-4f); // the source's 0.5 times the group's 0.5
    EXPECT_NEAR(backend.VolumeOf(1), 1.0f, 1e-4f);  // effects untouched
    EXPECT_TRUE(mixer->SetFloat("EffectVolume", -80));
    EXPECT_EQ(backend.VolumeOf(1), 0);
    // Starts at a value the mixer does not hold, so a GetFloat that wrote nothing would show.
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("EffectVolume", db));
    EXPECT_EQ(db, -80);
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0));
    EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", db));
    // A clip is loaded once however often it is asked for.
    mixer->Clip("menu_button.wav");
    EXPECT_EQ(std::count_if(backend.Calls().begin(), backend.Calls().end(),
                            [](auto& c) { return c.what == "load" && c.clip == "menu_button.wav"; }),
              1);
}

TEST_F(MixerFixture, SourcesLoopPauseResumeInPlaceAndOverlapOneShots)
{
    backend.SetLength("MusicBattle.wav", 10);
    AudioSource a(*mixer, mixer->FindGroup("Music"));
    AudioSource b(*mixer, mixer->FindGroup("Music"));
    a.SetClip(mixer->Clip("MusicBattle.wav"));
    a.loop = true;
    a.Play();
    backend.Advance(3);
    a.Pause();
    EXPECT_FALSE(a.IsPlaying());
    backend.Advance(5); // paused time does not count
    a.UnPause();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_NEAR(backend.PositionOf(0), 3, 1e-4f);
    // 3 + 12 = 15 s is past the end of the 10 s clip, so a source that did not loop would have
    // stopped.
    backend.Advance(12);
    EXPECT_TRUE(a.IsPlaying()); // looping
    // A second music source plays at the same time (a cross-fade).
    b.SetClip(mixer->Clip("MusicMenu.wav"));
    b.loop = true;
    b.Play();
    EXPECT_TRUE(a.IsPlaying() && b.IsPlaying());
    // One-shots overlap and end by themselves.
    const uint32_t click = *mixer->Clip("menu_button.wav");
    // The looping music and both clicks share one source, so a one-shot must not replace what the
    // source is playing.
    b.PlayOneShot(click);
    b.PlayOneShot(click);
    int plays = 0;
    for (auto& c : backend.Calls())
        plays += c.what == "play" && c.clip == "menu_button.wav";
    EXPECT_EQ(plays, 2);
    EXPECT_TRUE(b.IsPlaying());
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());
}

TEST_F(MixerFixture, UnreadableClipPlaysNothing)
{
    backend.FailLoading("broken.wav");
    AudioSource s(*mixer);
    // A clip that failed to load may still be set and played: the source stays silent and reports
    // that it is not playing.
    s.SetClip(mixer->Clip("broken.wav"));
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
}

} // namespace
