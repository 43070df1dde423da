/*
 * Tests music tracks, saved volumes and button sounds against an audio backend that only records
 * calls. The fixture supplies a mixer on that backend, registers music and effect clips with the
 * asset manager, then builds the sound manager's players. Tests add and remove music by id and
 * step frames to observe volume, pausing and which player holds which id. A frame lasts a sixtieth
 * of a second of game time, so the two-second fade takes 120 frames.
 */
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/SoundButton.h"
#include "game/presentation/core/SoundManager.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Selectable.h"
#include "support/GameRuntime.h"
#include "support/MemoryPrefs.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>

using Presentation::AssetManager;
using Presentation::AudioClip;
using Presentation::SoundManager;
using Transition = Presentation::SoundManager::Transition;

namespace
{
class SoundManagerTest : public Testing::GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        // The loader is installed before the sound manager is first requested, so the mixer it
        // gets is the one tied to the recording backend.
        SoundManager::SetMixerLoader([this](std::string_view) {
            return std::shared_ptr<Engine::Audio::Mixer>(Engine::Audio::Mixer::CreateDefault(backend));
        });
        Presentation::AudioClipList music;
        music.audioMixerGroup = Presentation::SoundMixerGroup::Music;
        music.list = {{"MusicMenu", {Clip("menu.wav")}}, {"MusicBattle", {Clip("battle_a.wav"), Clip("battle_b.wav")}}};
        Presentation::AudioClipList effects;
        effects.list = {{"menu_button", {Clip("button.wav")}}, {"menu_popup", {Clip("popup.wav")}}};
        AssetManager::Instance()->Register(music);
        AssetManager::Instance()->Register(effects);
        sound = SoundManager::Instance();
        sound->BuildPlayers();
    }
    void TearDown() override
    {
        // The runtime goes first, while the backend and the loader's captured fixture still exist.
        // Only then is the static loader cleared, so it cannot reach a later test with a dangling
        // pointer.
        runtime.reset();
        SoundManager::SetMixerLoader(nullptr);
        GameRuntimeTest::TearDown();
    }

    static std::shared_ptr<const AudioClip> Clip(std::string path)
    {
        return std::make_shared<AudioClip>(AudioClip{std::move(path)});
    }

    int Plays(const std::string& clip) const
    {
        const auto& calls = backend.Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& call) {
            return call.what == "play" && call.clip == clip;
        }));
    }

    // Draws the variants of "MusicBattle" in this order.
    void DrawVariants(std::vector<int> picks)
    {
        // The scripted source takes the place of the random generator for as long as the fixture
        // member holds it, so the picks also apply to calls made after this method returns.
        auto random = std::make_unique<Testing::ScriptedRandom>();
        random->ints.assign(picks.begin(), picks.end());
        scripted = std::make_unique<Engine::ScopedRandomSource>(std::move(random));
    }

    TestSupport::ScopedMemoryPrefs prefs;
    Engine::Audio::NullAudioBackend backend;
    SoundManager* sound = nullptr;
    std::unique_ptr<Engine::ScopedRandomSource> scripted;
};
} // namespace

TEST_F(SoundManagerTest, TheMenuMusicFadesInOverTwoSecondsOfGameTime)
{
    sound->SetMusicClip("MusicMenu", Transition::SmoothStop);
    Presentation::MusicSource* menu = sound->Track("MusicMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentVolume(), 0.0f);
    // Half of the 120 frames gives half the volume.
    Frames(60);
    EXPECT_NEAR(menu->CurrentVolume(), 0.5f, 0.01f);
    runtime->Clock().SetTimeScale(0); // fades run in game time
    Frames(60);
    EXPECT_NEAR(menu->CurrentVolume(), 0.5f, 0.01f);
    runtime->Clock().SetTimeScale(1);
    Frames(60);
    EXPECT_NEAR(menu->CurrentVolume(), 1.0f, 0.001f);
    EXPECT_FALSE(menu->IsFading());
}

TEST_F(SoundManagerTest, APausedTrackResumesOnTheSamePlayer)
{
    sound->AddMusicClip("MusicMenu", Transition::InstantStop);
    Presentation::MusicSource* menu = sound->Track("MusicMenu");
    sound->RemoveMusicClip("MusicMenu", Transition::SmoothPause);
    // The 150 frames outlast the fade-out. A paused track keeps its id and player, unlike a
    // stopped one.
    Frames(150);
    EXPECT_TRUE(menu->Source()->IsPaused());
    EXPECT_EQ(sound->Track("MusicMenu"), menu);

    sound->AddMusicClip("MusicMenu", Transition::SmoothPause);
    // Playback resumes at once, while the volume still has to fade back in.
    EXPECT_FALSE(menu->Source()->IsPaused());
    Frames(150);
    EXPECT_NEAR(menu->CurrentVolume(), 1.0f, 0.001f);
    EXPECT_EQ(sound->Tracks().size(), 1u);
    // One recorded play shows that the clip was continued and not started over.
    EXPECT_EQ(Plays("menu.wav"), 1);
}

TEST_F(SoundManagerTest, ANewVariantMovesTheOldTrackAsideUnderAFreeId)
{
    // Each pick differs from the one before, so each further request finds another variant playing
    // and has to replace it.
    DrawVariants({0, 1, 0});
    sound->AddMusicClip("MusicBattle", Transition::SmoothStop);
    Presentation::MusicSource* first = sound->Track("MusicBattle");
    Frames(130);
    sound->AddMusicClip("MusicBattle", Transition::SmoothStop);
    EXPECT_EQ(sound->Track("MusicBattle_removal"), first);
    Presentation::MusicSource* second = sound->Track("MusicBattle");
    sound->AddMusicClip("MusicBattle", Transition::SmoothStop);
    // The first track is still fading out under the plain removal id, so the second gets the
    // suffix twice instead of overwriting it.
    EXPECT_EQ(sound->Track("MusicBattle_removal_removal"), second);
    EXPECT_EQ(sound->Tracks().size(), 3u);

    Frames(130);
    // Each track moved aside removed only itself when its fade-out ended.
    EXPECT_EQ(sound->Tracks().size(), 1u);
    EXPECT_NE(sound->Track("MusicBattle"), nullptr);
    // The old player is put back inactive, not destroyed, which is why the pointer can still be
    // read.
    EXPECT_FALSE(first->GetNode().ActiveSelf());
}

TEST_F(SoundManagerTest, InstantPausesAtOnceAndASmoothStopReturnsThePlayerAfterSilence)
{
    sound->AddMusicClip("MusicMenu", Transition::InstantStop);
    Presentation::MusicSource* menu = sound->Track("MusicMenu");
    sound->RemoveMusicClip("MusicMenu", Transition::InstantPause);
    EXPECT_TRUE(menu->Source()->IsPaused());

    sound->AddMusicClip("MusicMenu", Transition::InstantStop);
    sound->RemoveMusicClip("MusicMenu", Transition::SmoothStop);
    Frames(60);
    // Halfway through the fade-out the track is still registered; after 130 frames in all it is
    // gone and its player is inactive.
    EXPECT_EQ(sound->Track("MusicMenu"), menu);
    Frames(70);
    EXPECT_EQ(sound->Track("MusicMenu"), nullptr);
    EXPECT_FALSE(menu->GetNode().ActiveSelf());

    sound->RemoveMusicClip("MusicNone", Transition::SmoothStop); // not registered: nothing
    // No clip is registered under this id, so adding it creates no track either.
    sound->AddMusicClip("MusicNone", Transition::SmoothStop);
    EXPECT_TRUE(sound->Tracks().empty());
}

TEST_F(SoundManagerTest, VolumesAreSavedAndSetInDecibels)
{
    EXPECT_EQ(sound->GetEffectVolume(), 1.0f);
    struct Case
    {
        float volume;
        float db;
    };
    // The mixer value is 20 * log10(volume): 1 gives 0 dB and 0.5 gives about -6.02. Zero has no
    // finite logarithm, so it maps to a floor of -80.
    for (Case c : {Case{0, -80}, Case{1, 0}, Case{0.5f, -6.0206f}})
    {
        const int saves = prefs->saves;
        sound->SetEffectVolume(c.volume);
        // The start value matches none of the expected results, so it cannot pass for one read
        // from the mixer.
        float db = 1;
        ASSERT_TRUE(sound->GetMixer()->GetFloat("EffectVolume", db));
        EXPECT_NEAR(db, c.db, 0.001f);
        EXPECT_EQ(Utility::PrefsManager::GetFloat("EffectVolume", -1), c.volume);
        // Setting a volume writes the preferences exactly once.
        EXPECT_EQ(prefs->saves, saves + 1);
    }
    sound->SetMusicVolume(0.25f);
    EXPECT_EQ(sound->GetMusicVolume(), 0.25f);
}

TEST_F(SoundManagerTest, ButtonsPlayTheirSoundOnPressAfterTheirDelay)
{
    Engine::Node& node = runtime->CreateScene("Main").AddRoot("Button");
    auto& button = node.AddComponent<Engine::UI::Button>();
    auto& sounding = node.AddComponent<Presentation::SoundButton>();
    sounding.delay = 0.5f;
    // This node has no button for the sound component to attach to; stepping a frame checks that
    // its start copes with that.
    Engine::Node& bare = runtime->FindScene("Main")->AddRoot("Bare");
    bare.AddComponent<Presentation::SoundButton>();
    Frames();
    button.Press();
    // The delay of 0.5 seconds is 30 frames: after 29 the sound must still be silent, and after 31
    // it must have played once.
    Frames(29);
    EXPECT_EQ(Plays("button.wav"), 0);
    Frames(2);
    EXPECT_EQ(Plays("button.wav"), 1);

    sound->PlayOneShot("unknown_sound");
    // An unknown name adds no play of either clip; the one counted is the button press above.
    EXPECT_EQ(Plays("button.wav") + Plays("popup.wav"), 1);
}
