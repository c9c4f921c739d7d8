// The matching game's members of the shared support families: only where they differ from the
// quiz's (the "Sound" tag, restarting the active scene, no quitting, a quiet selection aid).
#include "minigames/matching/DLVSupport.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Ui.h"
#include "engine/io/Settings.h"
#include "support/EngineFixture.h"

namespace Dolvane {
namespace {

using engine::GameObject;

class DLVSupportTest : public testing_support::EngineTest {
protected:
    DLVSupportTest() {
        // Stored settings would carry over from one test to the next. The volume test needs to
        // start with no stored "SoundVolume", so that the 0.7 it reads back can come from the
        // source.
        engine::Settings::DeleteAll();
        engine.Scenes().SetBuildList({{"Scenes/QM_GameTextText.scene",
                                       [](engine::Scene& s) {
                                           GameObject* sound = s.CreateRoot("SoundSource");
                                           sound->SetTag("Sound");
                                           sound->AddComponent<engine::AudioSource>()->volume = 0.7f;
                                       }},
                                      {"Scenes/Panels.scene", [](engine::Scene& s) { s.CreateRoot("Panels"); }},
                                      {"Scenes/QM_StartMenu.scene", [](engine::Scene& s) { s.CreateRoot("Lobby"); }}});
        engine.Scenes().LoadSceneNow("QM_GameTextText");
    }
    ~DLVSupportTest() override {
        // The time scale is shared by the whole process and one test stops it, so it is put back
        // here, which also runs when that test fails halfway.
        engine::Time::SetTimeScale(1);
        engine::Settings::DeleteAll();
    }
    // Looks the source up again on each call instead of keeping a pointer, because restarting the
    // scene replaces the object.
    engine::AudioSource* Source() {
        return engine.Scenes().GetSceneByName("QM_GameTextText")->Find("SoundSource")->GetComponent<engine::AudioSource>();
    }
};

TEST_F(DLVSupportTest, LoaderPlaysOnTheSoundSourceAndRestartsTheActiveSceneFromAnotherOne) {
    // Loaded additively, the panel scene leaves the game scene active. The loader then sits in a
    // different scene from the one it must restart, which tells the active scene apart from the
    // loader's own.
    engine::Scene* panels = engine.Scenes().LoadSceneNow("Panels", engine::LoadSceneMode::Additive);
    auto* loader = panels->Find("Panels")->AddConfigured<DLVLoadLevel>([](DLVLoadLevel& l) {
        l.soundLoad = engine::SynthesizedSounds::Get("click");
    });
    Frames(1);
    EXPECT_EQ(loader->soundSource.Get(), Source()->Owner());
    // With the clock stopped first, the check below shows that RestartLevel itself sets the scale
    // back to 1.
    engine::Time::SetTimeScale(0);
    loader->RestartLevel();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_GT(engine::AudioPlayback::Shared().VoiceCount(), 0u);
    // The id is kept as a number because the reload destroys the object. It is unchanged after 59
    // frames and different two frames later, so the sound gets about 60 frames before the scene is
    // replaced.
    const uint64_t before = Source()->Owner()->InstanceId();
    Frames(59);
    EXPECT_EQ(Source()->Owner()->InstanceId(), before);
    Frames(2);
    // The active scene came again; the loader's own additive scene went with the single load.
    EXPECT_NE(Source()->Owner()->InstanceId(), before);
    EXPECT_EQ(engine.Scenes().GetSceneByName("Panels"), nullptr);

    // The first loader was destroyed together with its additive scene, so a new one is added to
    // the reloaded scene.
    loader = engine.Scenes().GetActiveScene()->Find("SoundSource")->AddComponent<DLVLoadLevel>();
    loader->ExitGame();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "DLVLoadLevel cannot quit the app"));
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(DLVSupportTest, SoundToggleWorksTheSoundSourceUnderTheSharedVolumeKey) {
    GameObject* button = engine.Scenes().GetActiveScene()->CreateRoot("SoundButton");
    button->AddComponent<engine::Image>();
    auto* toggle = button->AddComponent<Types::DLVToggleSound>();
    EXPECT_EQ(toggle->soundObject.Get(), Source()->Owner());
    // The default of -1 cannot be taken for a volume, so reading 0.7 proves that adding the toggle
    // stored the source's volume.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("SoundVolume", -1), 0.7f);
    // From 0.7 the first toggle goes up to full volume, not to silence; the second goes from 1 to
    // 0, and that 0 is what ends up stored.
    toggle->ToggleSound();
    EXPECT_FLOAT_EQ(Source()->volume, 1);
    toggle->ToggleSound();
    EXPECT_FLOAT_EQ(Source()->volume, 0);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("SoundVolume", -1), 0);
}

TEST_F(DLVSupportTest, SelectionAidWithoutAnEventSystemDoesNothingQuietly) {
    GameObject* target = engine.Scenes().GetActiveScene()->CreateRoot("Target");
    // A valid target is set, so the event system is the one thing lacking when the aid runs.
    engine.Scenes().GetActiveScene()->CreateRoot("Aid")->AddConfigured<DLVSelectButton>(
        [target](DLVSelectButton& aid) { aid.selectedButton = target; });
    Frames(2);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Dolvane
