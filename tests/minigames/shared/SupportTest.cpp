// The shared support families through the quiz's members, and through a test member where a
// variant differs (the word and matching games' sound player and selection aid).
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/io/Settings.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "minigames/quiz/PLMSupport.h"
#include "engine/core/SceneLookup.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Time;

// A sound player with the other games' variant: plays when enabled and on its button's press.
class ClickSoundPlayer : public minigames::SoundPlayer {
    ENGINE_COMPONENT(ClickSoundPlayer)
    ClickSoundPlayer()
        : SoundPlayer({.soundSourceTag = "Sound",
                       .playOnStart = false,
                       .playsWhenEnabledAndOnClick = true,
                       .changesPitch = false}) {}
};

// The variant that passes false and is expected to stay silent when the scene has no event system.
class QuietSelectionAid : public minigames::SelectionAid {
    ENGINE_COMPONENT(QuietSelectionAid)
    QuietSelectionAid() : SelectionAid(false) {}
};

// 22050 samples make one second, so the default of 0.5 s gives 11025 samples of the same value.
engine::AudioClipRef Beep(float seconds = 0.5f) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "beep";
    clip->samples.assign(static_cast<size_t>(22050 * seconds), 0.1f);
    return clip;
}

class SupportTest : public testing_support::EngineTest {
protected:

    // A quiz-like scene: a music object playing a loop, and the sound source.
    static void QuizScene(engine::Scene& scene) {
        GameObject* music = scene.CreateRoot("Music");
        music->SetTag("Music");
        music->AddConfigured<engine::AudioSource>([](engine::AudioSource& s) {
            // Thirty seconds is far longer than the roughly 1.5 s the music test runs, so the loop
            // cannot wrap and make the playback time fall between its two readings.
            s.clip = Beep(30);
            s.loop = true;
            s.playOnAwake = true;
        });
        music->AddComponent<Pellamor::PLMGlobalMusic>();
        GameObject* controller = scene.CreateRoot("GameController");
        controller->SetTag("GameController");
        controller->AddComponent<engine::AudioSource>();
    }

    engine::AudioSource* ControllerSource() {
        return engine.Scenes().GetActiveScene()->Find("GameController")->GetComponent<engine::AudioSource>();
    }
};

TEST_F(SupportTest, SecondMusicObjectRemovesItselfAndTheFirstPlaysOn) {
    // Both scenes come from the same builder, so loading the second one creates a second Music
    // object beside the one that was kept.
    engine.Scenes().SetBuildList({{"Scenes/QM_Game1.scene", QuizScene}, {"Scenes/QM_Game2.scene", QuizScene}});
    engine.Scenes().LoadSceneNow("QM_Game1");
    Frames(60);
    auto kept = engine::FindAllWithTag("Music");
    ASSERT_EQ(kept.size(), 1u);
    engine::AudioSource* first = kept[0]->GetComponent<engine::AudioSource>();
    float before = first->PlaybackTime();
    EXPECT_GT(before, 0.9f);

    // This load is carried out during the frames that follow, unlike LoadSceneNow above.
    engine.Scenes().LoadScene("QM_Game2");
    Frames(30);
    auto after = engine::FindAllWithTag("Music");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], kept[0]) << "the music object of the first scene survives";
    EXPECT_EQ(after[0]->GetScene()->Name(), engine::SceneManager::KEEP_SCENE_NAME);
    // The pointer from before the load is still good only because its object was kept. A restarted
    // clip would have reached about 0.5 s in 30 frames, below the 0.9 s already passed.
    EXPECT_GT(first->PlaybackTime(), before) << "the music did not restart";
}

TEST_F(SupportTest, SoundToggleStartsFromTheSourceVolumeAndStoresEachToggle) {
    GameObject* controller = Make("GameController");
    controller->SetTag("GameController");
    auto* source = controller->AddConfigured<engine::AudioSource>([](auto& s) { s.volume = 0.7f; });
    GameObject* button = Make("SoundButton");
    auto* image = button->AddComponent<engine::Image>();
    auto* toggle = button->AddComponent<Pellamor::Types::PLMToggleSound>();

    EXPECT_FLOAT_EQ(toggle->currentState, 0.7f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("SoundVolume", -1), 0.7f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);

    toggle->ToggleSound();
    EXPECT_FLOAT_EQ(source->volume, 1);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("SoundVolume", -1), 1);

    toggle->ToggleSound();
    EXPECT_FLOAT_EQ(source->volume, 0);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("SoundVolume", -1), 0);

    // With a label the switch says its state in words too.
    auto* label = Make("Label", button)->AddComponent<engine::Text>();
    toggle->stateLabel = label;
    toggle->ToggleSound();
    EXPECT_EQ(label->text, "Bunyi: Hidup");
    toggle->ToggleSound();
    EXPECT_EQ(label->text, "Bunyi: Mati");

    // A stored volume wins over the source's own on the next scene's toggle.
    source->volume = 1;
    GameObject* again = Make("SoundButton2");
    again->AddComponent<engine::Image>();
    auto* second = again->AddComponent<Pellamor::Types::PLMToggleSound>();
    EXPECT_FLOAT_EQ(second->currentState, 0);
    EXPECT_FLOAT_EQ(source->volume, 0);
}

TEST_F(SupportTest, ColorCyclerStepsOnceASecondAndStopsAtTheLastWithoutLooping) {
    GameObject* go = Make("Title");
    auto* image = go->AddComponent<engine::Image>();
    const std::vector<engine::Color> colors{engine::Color::Hex(0xFF0000), engine::Color::Hex(0x00FF00),
                                            engine::Color::Hex(0x0000FF)};
    auto* cycler = go->AddConfigured<Pellamor::PLMAnimateColors>([&](auto& c) {
        c.colorList = colors;
        c.changeTime = 1;
        c.isLooping = false;
        c.changeSpeed = 1000;  // blend at once, so the drawn colour shows the index
    });
    // Frames of 0.1 s make ten frames to one changeTime.
    Frames(1, 0.1f);
    // The count starts spent, so the first frame steps on at once; then once per second.
    EXPECT_EQ(cycler->colorIndex, 1);
    // 0.9 s after the first step, so the second is not due yet.
    Frames(9, 0.1f);
    EXPECT_EQ(cycler->colorIndex, 1);
    // 1.1 s after the first step. The extra frame keeps the check clear of rounding in the sum of
    // ten 0.1 s steps.
    Frames(2, 0.1f);
    EXPECT_EQ(cycler->colorIndex, 2);
    // Five more seconds would be enough for five steps, yet the index must stay at 2, the last
    // colour.
    Frames(50, 0.1f);
    EXPECT_EQ(cycler->colorIndex, 2);
    EXPECT_EQ(image->color, colors[2]);

    // Looping is read while running: 1.2 s gives one step, which wraps from index 2 to 0.
    cycler->isLooping = true;
    Frames(12, 0.1f);
    EXPECT_EQ(cycler->colorIndex, 0);
}

TEST_F(SupportTest, LoadLevelWhilePausedRunsTimePlaysTheSoundAndChangesSceneAfterTheDelay) {
    engine.Scenes().SetBuildList({{"Scenes/QM_Game1.scene",
                                   [](engine::Scene& scene) {
                                       QuizScene(scene);
                                       scene.CreateRoot("Loader")->AddConfigured<Pellamor::PLMLoadLevel>(
                                           [](auto& l) {
                                               l.levelName = "QM_StartMenu";
                                               l.soundLoad = Beep();
                                           });
                                       scene.CreateRoot("Pause")->AddComponent<Pellamor::PLMPause>();
                                   }},
                                  {"Scenes/QM_StartMenu.scene", [](engine::Scene& s) { s.CreateRoot("Lobby"); }}});
    engine.Scenes().LoadSceneNow("QM_Game1");
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 0) << "pauseOnStart freezes the scene";
    auto* loader = engine.Scenes().GetActiveScene()->Find("Loader")->GetComponent<Pellamor::PLMLoadLevel>();
    // Counted just before the call, because the scene's looping music may already hold a voice.
    size_t voices = engine::AudioPlayback::Shared().VoiceCount();
    loader->LoadLevel();
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(engine::AudioPlayback::Shared().VoiceCount(), voices + 1) << "the load sound plays at once";
    // 55 frames are about 0.92 s and 65 about 1.08 s, so these two checks hold the default delay,
    // which the scene leaves unset, close to one second.
    Frames(55);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "QM_Game1");
    Frames(10);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "QM_StartMenu");
}

TEST_F(SupportTest, PauseOnStartFreezesAndResumeRestores) {
    auto* pause = Make("Pause")->AddComponent<Pellamor::PLMPause>();
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 0);
    // The time scale is back within the call itself; no frame is run before the check.
    pause->Resume();
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(SupportTest, RestartReloadsTheSceneAndUrlOpensAfterTheDelay) {
    // The scene builder adds to this through a reference, so a reload shows as a second build even
    // though the scene name stays the same.
    int builds = 0;
    engine.Scenes().SetBuildList({{"Scenes/QM_Game1.scene", [&](engine::Scene& scene) {
                                       ++builds;
                                       scene.CreateRoot("Loader")->AddConfigured<Pellamor::PLMLoadLevel>(
                                           [](auto& l) {
                                               l.loadDelay = 0.5f;
                                               l.urlName = "https://example.org/ceria";
                                           });
                                   }}});
    engine.Scenes().LoadSceneNow("QM_Game1");
    Frames(1);
    auto* loader = engine.Scenes().GetActiveScene()->Find("Loader")->GetComponent<Pellamor::PLMLoadLevel>();
    // The record of requests is shared, so it is emptied first; otherwise an earlier request could
    // spoil the count of one.
    engine::UrlOpener::ClearRecordedRequests();
    loader->LoadURL();
    // The 0.5 s delay is 30 frames; five more leave room for the frame in which it runs out.
    Frames(35);
    ASSERT_EQ(engine::UrlOpener::RecordedRequests().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::RecordedRequests()[0], "https://example.org/ceria");
    loader->RestartLevel();
    Frames(35);
    EXPECT_EQ(builds, 2);
}

TEST_F(SupportTest, IntroAnimationRunsOnRealTimeWhileTimeStands) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Intro";
    clip->SetCurve("", engine::AnimatedProperty::ScaleX, engine::AnimationCurve{{0, 0}, {1, 1}});
    GameObject* panel = Make("Panel");
    panel->AddConfigured<engine::Animation>([&](engine::Animation& a) {
        a.clip = clip;
        // The clip must not start by itself, or the scale would not show that the intro component
        // plays it.
        a.playAutomatically = false;
    });
    auto* intro = panel->AddConfigured<Pellamor::PLMAnimateUI>([&](auto& i) { i.introAnimation = clip; });
    // Stops game time, so progress in the next frames can only come from real time.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_TRUE(intro->isAnimating);
    // The curve rises from 0 to 1 in one second, so 30 frames give 0.5; the tolerance of 0.05 is
    // three frames. With 40 more the clip is past its end, at 70 frames.
    EXPECT_NEAR(panel->Rect().localScale.x, 0.5f, 0.05f);
    Frames(40);
    EXPECT_FALSE(intro->isAnimating);
    EXPECT_FLOAT_EQ(panel->Rect().localScale.x, 1);
}

TEST_F(SupportTest, ClickVariantPlaysOnPressWhateverPlayOnClickHolds) {
    GameObject* sound = Make("Sound");
    sound->SetTag("Sound");
    auto* source = sound->AddComponent<engine::AudioSource>();
    // Lies outside the 0.9 to 1.1 that the quiz variant uses, so a pitch drawn from that range
    // would show.
    source->pitch = 1.3f;
    GameObject* buttonObject = Make("Button");
    buttonObject->AddComponent<engine::Image>();
    auto* button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddConfigured<ClickSoundPlayer>([](auto& p) {
        p.sound = Beep();
        p.playOnClick = false;
    });
    Frames(1);
    // Counted after the first frame, so a sound played at the start could not pass for the one
    // from the press.
    size_t voices = engine::AudioPlayback::Shared().VoiceCount();
    button->Click();
    EXPECT_EQ(engine::AudioPlayback::Shared().VoiceCount(), voices + 1);
    EXPECT_FLOAT_EQ(source->pitch, 1.3f) << "this variant leaves the pitch alone";
}

TEST_F(SupportTest, QuizSoundPlaysAtTheFirstFrameWithAPitchInRange) {
    GameObject* controller = Make("GameController");
    controller->SetTag("GameController");
    auto* source = controller->AddComponent<engine::AudioSource>();
    Make("Jingle")->AddConfigured<Pellamor::PLMPlaySound>([](auto& p) { p.sound = Beep(); });
    // Counted after the component is added but before a frame runs, so the new voice must come
    // from the first frame and not from adding the component.
    size_t voices = engine::AudioPlayback::Shared().VoiceCount();
    Frames(1);
    EXPECT_EQ(engine::AudioPlayback::Shared().VoiceCount(), voices + 1);
    EXPECT_GE(source->pitch, 0.9f);
    EXPECT_LE(source->pitch, 1.1f);
    EXPECT_NE(source->pitch, 1.0f);
}

TEST_F(SupportTest, SelectionAidSelectsAndReverts) {
    Make("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* first = Make("First");
    GameObject* second = Make("Second");
    Frames(1);
    // Must come before the aid is switched on, because the selection at that moment is the one
    // RevertSelection goes back to.
    engine::EventSystem::Current()->SetSelectedGameObject(first);
    GameObject* aidObject = Make("Aid");
    // Adding the aid to an inactive object holds it back until its fields are set; switching the
    // object on then makes it take the selection.
    aidObject->SetActive(false);
    auto* aid = aidObject->AddConfigured<Pellamor::PLMSelectButton>([&](auto& a) {
        a.selectedButton = second;
        a.forceSelect = true;
    });
    aidObject->SetActive(true);
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), second);
    engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
    Frames(1);
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), second) << "forceSelect";
    // Goes back to the object selected before the aid came on, not to the null set in between.
    aid->RevertSelection();
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), first);
}

TEST_F(SupportTest, MissingEventSystemIsAnErrorOnlyForTheQuiz) {
    // The quiet variant has to go first: the log keeps the quiz variant's error, which would make
    // the check for no error fail.
    Make("Quiet")->AddComponent<QuietSelectionAid>();
    EXPECT_FALSE(log.Has(engine::LogLevel::Error, "event system"));
    Make("Quiz")->AddComponent<Pellamor::PLMSelectButton>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "event system"));
}

}  // namespace
