#include "services/SoundsAndVibroService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "services/ServiceTestSupport.h"

namespace morvik {
namespace {

// A silent clip of `seconds` at 100 frames a second.
engine::AudioClipRef Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->frequency = 100;
    clip->samples.assign(static_cast<size_t>(seconds * 100), 0.0f);
    return clip;
}

class SoundsAndVibroServiceTest : public testing_support::ServiceTest {
protected:
    SoundsAndVibroService* Start(std::shared_ptr<const SoundsConfig> sounds) {
        auto* service = MakeService<SoundsAndVibroService>(
            "SoundsAndVibroService", [&](SoundsAndVibroService& s) {
                s._soundsConfig = std::move(sounds);
                s._audioMixer = mixer.Mixer;
                s._musicAudioMixerGroup = mixer.Music;
                s._uiAudioMixerGroup = mixer.UI;
                s._gameAudioMixerGroup = mixer.Game;
            });
        // The template and the music player hang under the service's object, so they can be made
        // only once the service exists; their fields still have to be filled in before Init runs
        // below.
        engine::GameObject* model = Make("SoundItem", service->Owner());
        model->AddComponent<engine::AudioSource>();
        auto* prefab = model->AddComponent<SoundItem>();
        model->SetActive(false);
        engine::GameObject* music = Make("Music", service->Owner());
        music->AddComponent<engine::AudioSource>();
        musicItem = music->AddComponent<SoundItem>();
        service->_soundItemPrefab = prefab;
        service->_musicItem = musicItem;
        EXPECT_EQ(StartService(service), std::optional<bool>(true));
        return service;
    }
    SoundsAndVibroService* Start() { return Start(config); }

    float Level(std::string_view parameter) {
        float value = 1234;
        EXPECT_TRUE(mixer.Mixer->GetFloat(parameter, value)) << parameter;
        return value;
    }
    std::vector<float> Levels() {
        return {Level("musicVolume"), Level("uiVolume"), Level("gameVolume")};
    }
    static engine::AudioSource* Source(const engine::Handle<SoundItem>& item) {
        return item->Owner()->GetComponent<engine::AudioSource>();
    }

    // One mixer serves every Start in a test and keeps its levels between them. A later case
    // therefore passes only if start-up sets the levels anew, raising them back to 0 where needed.
    AppAudioMixer mixer = AppAudioMixer::Create();
    engine::AudioClipRef tap = Clip("tap", 1);
    engine::AudioClipRef hum = Clip("hum", 1);
    engine::AudioClipRef song = Clip("song", 10);
    std::shared_ptr<SoundsConfig> config = std::make_shared<SoundsConfig>(SoundsConfig{{
        {"tap", tap, false, false, 0.5f},
        {"hum", hum, true, false, 1.0f},
        {"song", song, true, true, 0.8f},
    }});
    SoundItem* musicItem = nullptr;
};

TEST_F(SoundsAndVibroServiceTest, FirstLaunchHasEverythingOnAndWritesNoSetting) {
    SoundsAndVibroService* service = Start();
    EXPECT_TRUE(service->IsSoundEnabled());
    EXPECT_TRUE(service->IsMusicEnabled());
    EXPECT_TRUE(service->IsVibrationEnabled());
    EXPECT_EQ(Levels(), (std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(engine::Settings::HasKey("SettingsIsSound"));
    EXPECT_EQ(InjectService::Get<SoundsAndVibroService>(), service);
}

TEST_F(SoundsAndVibroServiceTest, StoredSwitchesAreReadAtStartAndOnlyOneCountsAsOn) {
    struct Case {
        std::optional<int> sound, music, vibration;
        bool soundOn, musicOn, vibrationOn;
        std::vector<float> levels;
    };
    // A missing key counts as on, as in the second case, and a stored value is on only when it
    // equals 1: 2 and -1 both read as off. Levels run music, ui, game, with 0 as the level when on
    // and -80 when muted; the sound switch drives the last two together.
    const Case cases[] = {
        {0, 1, 0, false, true, false, {0, -80, -80}},
        {1, 0, std::nullopt, true, false, true, {-80, 0, 0}},
        {2, -1, 1, false, false, true, {-80, -80, -80}},
    };
    for (const Case& c : cases) {
        // Needed for the missing key in the second case: the 0 stored for vibration by the first
        // would otherwise still be there.
        engine::Settings::DeleteAll();
        auto store = [](const char* key, std::optional<int> v) {
            if (v) engine::Settings::SetInt(key, *v);
        };
        store("SettingsIsSound", c.sound);
        store("SettingsIsMusic", c.music);
        store("SettingsIsVibration", c.vibration);
        SoundsAndVibroService* service = Start();
        EXPECT_EQ(service->IsSoundEnabled(), c.soundOn);
        EXPECT_EQ(service->IsMusicEnabled(), c.musicOn);
        EXPECT_EQ(service->IsVibrationEnabled(), c.vibrationOn);
        EXPECT_EQ(Levels(), c.levels);
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

TEST_F(SoundsAndVibroServiceTest, EachSwitchSetsItsGroupsAndStoresItsFlag) {
    struct Case {
        const char* name;
        std::function<void(SoundsAndVibroService*)> act;
        std::vector<float> levels;  // music, ui, game
        const char* key;
        int stored;
    };
    const std::vector<Case> cases = {
        {"sound off",
         [](auto* s) { s->SetSoundEnabled(false); },
         {0, -80, -80},
         "SettingsIsSound",
         0},
        {"music off",
         [](auto* s) { s->SetMusicEnabled(false); },
         {-80, 0, 0},
         "SettingsIsMusic",
         0},
        {"vibration off",
         [](auto* s) { s->SetVibrationEnabled(false); },
         {0, 0, 0},
         "SettingsIsVibration",
         0},
        {"sound back on",
         [](auto* s) {
             // Switched off first, so the second call has levels to raise from -80 back to 0.
             s->SetSoundEnabled(false);
             s->SetSoundEnabled(true);
         },
         {0, 0, 0},
         "SettingsIsSound",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A flag left by an earlier case would be read at start-up: the stored 0 of the sound case
        // would give the music case -80 in all three groups.
        engine::Settings::DeleteAll();
        SoundsAndVibroService* service = Start();
        c.act(service);
        EXPECT_EQ(Levels(), c.levels);
        // The fallback 99 tells a key that was not written from a stored 0 or 1.
        EXPECT_EQ(engine::Settings::GetInt(c.key, 99), c.stored);
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

// The voice's group follows its stored volume as a gain, and the sound switch silences it.
TEST_F(SoundsAndVibroServiceTest, TheVoiceGroupFollowsItsVolumeAndTheSoundSwitch) {
    engine::Settings::SetFloat("SettingsVoiceVolume", 0.5f);
    SoundsAndVibroService* service = Start();
    EXPECT_NEAR(Level("voiceVolume"), -6.02f, 0.01f);  // half the loudness
    service->SetVoiceVolume(2);  // past full: clamped
    EXPECT_EQ(service->VoiceVolume(), 1);
    EXPECT_EQ(Level("voiceVolume"), 0);
    service->SetSoundEnabled(false);
    EXPECT_EQ(Level("voiceVolume"), -80);
    service->SetSoundEnabled(true);
    service->SetVoiceVolume(0);
    EXPECT_EQ(Level("voiceVolume"), -80);
    EXPECT_EQ(engine::Settings::GetFloat("SettingsVoiceVolume", -1), 0);
}

TEST_F(SoundsAndVibroServiceTest, SoundsAreRoutedToTheirGroupWithTheirSettings) {
    SoundsAndVibroService* service = Start();
    const std::pair<AudioGroup, std::shared_ptr<engine::AudioMixerGroup>> cases[] = {
        {AudioGroup::UI, mixer.UI},
        {AudioGroup::Game, mixer.Game},
        {AudioGroup::Music, mixer.Music}};
    for (auto& [group, expected] : cases) {
        service->PlaySound("tap", group);
        // No frame passes between the plays, so the earlier players are still busy and the new one
        // is appended at the back. Even the Music group gets a pooled player here; the separate
        // one belongs to PlayMusic.
        engine::AudioSource* source = Source(service->Items().back());
        EXPECT_EQ(source->outputAudioMixerGroup, expected) << static_cast<int>(group);
        EXPECT_EQ(source->clip, tap);
        EXPECT_EQ(source->volume, 0.5f);
        EXPECT_FALSE(source->loop);
        EXPECT_TRUE(source->IsPlaying());
    }
}

// The tap clip lasts one second. After 0.5 s the first player is still busy, so a second is
// created; another 1.5 s bring them to 2.0 s and 1.5 s, past the end of both. The third play then
// takes the first idle player in list order and the pool stays at two.
TEST_F(SoundsAndVibroServiceTest, PooledPlayersAreReusedOnlyAfterTheyStop) {
    SoundsAndVibroService* service = Start();
    service->PlaySound("tap", AudioGroup::Game);
    Frames(1, 0.5f);
    service->PlaySound("tap", AudioGroup::Game);  // the first is still playing
    ASSERT_EQ(service->Items().size(), 2u);
    EXPECT_NE(service->Items()[0].Get(), service->Items()[1].Get());
    EXPECT_EQ(service->Items()[0]->Owner()->Parent(), service->Owner());
    Frames(3, 0.5f);  // both have ended
    EXPECT_FALSE(service->Items()[0]->IsPlaying());
    EXPECT_FALSE(service->Items()[1]->IsPlaying());
    service->PlaySound("tap", AudioGroup::UI);
    EXPECT_EQ(service->Items().size(), 2u);
    EXPECT_TRUE(service->Items()[0]->IsPlaying());
    EXPECT_FALSE(service->Items()[1]->IsPlaying());
}

TEST_F(SoundsAndVibroServiceTest, ALoopingSoundKeepsItsPlayerBusy) {
    SoundsAndVibroService* service = Start();
    service->PlaySound("hum", AudioGroup::Game);
    // Ten steps of 0.5 s make 5 s, five times the length of hum, so only looping can keep the
    // player busy.
    Frames(10, 0.5f);
    service->PlaySound("tap", AudioGroup::Game);
    ASSERT_EQ(service->Items().size(), 2u);
    EXPECT_EQ(Source(service->Items()[0])->clip, hum);
    EXPECT_TRUE(service->Items()[0]->IsPlaying());
}

TEST_F(SoundsAndVibroServiceTest, ASoundStartedWhileMutedStillPlaysThroughTheSilentGroup) {
    SoundsAndVibroService* service = Start();
    service->SetSoundEnabled(false);
    service->PlaySound("tap", AudioGroup::UI);
    ASSERT_EQ(service->Items().size(), 1u);
    EXPECT_TRUE(service->Items()[0]->IsPlaying());
    // Muting acts on the group and not on the request. The plain decibel formula gives 10^(-80/20)
    // = 0.0001, so an exact 0 means the mixer treats -80 as full silence.
    EXPECT_EQ(mixer.UI->Gain(), 0.0f);
}

TEST_F(SoundsAndVibroServiceTest, MusicReplacesWhatTheMusicPlayerPlays) {
    SoundsAndVibroService* service = Start();
    service->PlayMusic("song");
    // Looked up once, because PlayMusic swaps the clip on this same source.
    engine::AudioSource* source = musicItem->Owner()->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->clip, song);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->outputAudioMixerGroup, mixer.Music);
    service->PlayMusic("hum");
    EXPECT_EQ(source->clip, hum);
    EXPECT_TRUE(service->Items().empty());  // music never takes a pooled player
}

TEST_F(SoundsAndVibroServiceTest, BadRequestsAreErrorLinesAndChangeNothing) {
    SoundsAndVibroService* service = Start();
    struct Case {
        std::function<void()> act;
        const char* line;
    };
    const std::vector<Case> cases = {
        {[&] { service->PlaySound("", AudioGroup::UI); },
         "Fail play sound 2d -> id is null or empty"},
        {[&] { service->PlaySound("boom", AudioGroup::UI); }, "Fail play sound 2d for id 'boom'"},
        {[&] { service->PlayMusic("boom"); }, "Fail play music with id -> boom"},
        {[&] { service->PlayMusic(""); }, "Fail play music with id -> "},
    };
    for (const Case& c : cases) {
        log.Clear();
        c.act();
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{c.line}));
    }
    // An id is resolved before a player is taken, so failed requests leave the pool empty.
    EXPECT_TRUE(service->Items().empty());
    EXPECT_FALSE(musicItem->IsPlaying());
}

TEST_F(SoundsAndVibroServiceTest, ADuplicateIdIsReportedOnceAndTheFirstEntryPlays) {
    auto sounds = std::make_shared<SoundsConfig>(
        SoundsConfig{{{"tap", tap, false, false, 1}, {"tap", hum, false, false, 1}}});
    SoundsAndVibroService* service = Start(sounds);
    // The duplicate is noticed during start-up, before anything is played, and does not make Init
    // fail.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"Duplicate sound config with id -> tap"}));
    service->PlaySound("tap", AudioGroup::Game);
    EXPECT_EQ(Source(service->Items()[0])->clip, tap);
}

TEST_F(SoundsAndVibroServiceTest, WithoutConfigurationEverySoundIsUnknown) {
    // A null configuration is logged, yet Init still reports success, which Start checks, and the
    // levels are set as usual.
    SoundsAndVibroService* service = Start(nullptr);
    EXPECT_TRUE(log.Contains("Fail init SoundsAndVibroService -> config is null"));
    service->PlaySound("tap", AudioGroup::UI);
    EXPECT_TRUE(log.Contains("Fail play sound 2d for id 'tap'"));
    EXPECT_EQ(Levels(), (std::vector<float>{0, 0, 0}));
}

TEST_F(SoundsAndVibroServiceTest, TheSynthesizedConfigurationOffersEverySynthesizedSound) {
    SoundsAndVibroService* service =
        Start(std::make_shared<SoundsConfig>(SoundsConfig::Synthesized()));
    for (const std::string& name : engine::SynthesizedSounds::Names()) {
        log.Clear();
        service->PlaySound(name, AudioGroup::UI);
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << name;
        // The configuration has to hold the very clip that Get returns. With no frames run,
        // earlier sounds still occupy their players, so the newest is at the back.
        EXPECT_EQ(Source(service->Items().back())->clip, engine::SynthesizedSounds::Get(name));
    }
}

}  // namespace
}  // namespace morvik
