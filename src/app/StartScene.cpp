// The start scene: the logo on a calm background, the Preloader, and the service objects that
// survive every later scene change (the frame driver marks the start-up service's object).
#include "app/AppScenes.h"
#include "app/UiBuild.h"
#include "engine/ads/AdsSettings.h"
#include "engine/core/Log.h"
#ifdef CERIA_HAS_VOICE
#include "engine/backend/espeak/EspeakSynthesizer.h"
#endif
#include "engine/speech/Speech.h"
#include "engine/ui/EventSystem.h"
#include "frame/BaseService.h"
#include "frame/Preloader.h"
#include "services/ads/AdmobAdWrapper.h"
#include "services/LevelsProgressService.h"
#include "services/ResourcesService.h"
#include "services/SoundsAndVibroService.h"

namespace ceria::app {

namespace {

// The app's one voice, "SpeechVoice", under the object that survives every scene change, playing
// through the mixer's voice group.
void AddVoice(engine::GameObject* services, std::shared_ptr<engine::AudioMixerGroup> group) {
#ifdef CERIA_HAS_VOICE
    std::unique_ptr<engine::speech::Synthesizer> synthesizer = engine::speech::CreateEspeakSynthesizer();
#else
    std::unique_ptr<engine::speech::Synthesizer> synthesizer;
    engine::Log::Info("Speech is off: this build has no voice");
#endif
    auto cache = std::make_shared<engine::speech::SpeechCache>(std::move(synthesizer));
    engine::GameObject::Create("SpeechVoice", services)
        ->AddConfigured<engine::speech::SpeechVoice>([&](engine::speech::SpeechVoice& voice) {
            voice.speech = std::move(cache);
            voice.outputAudioMixerGroup = std::move(group);
        });
}

// The player services, in their start order, under the start-up service's object, which
// survives every scene change.
std::vector<morvik::BaseService*> AddPlayerServices(engine::GameObject* services) {
    using engine::GameObject;
    auto* resources = GameObject::Create("ResourcesService", services)
                          ->AddConfigured<morvik::ResourcesService>([](auto& service) {
                              auto config = std::make_shared<morvik::ResourcesConfig>();
                              auto coin = std::make_shared<engine::Sprite>(
                                  engine::Sprite{"icons/coin.svg", {128, 128}});
                              auto lamp = std::make_shared<engine::Sprite>(
                                  engine::Sprite{"icons/lamp.svg", {128, 128}});
                              // A new pupil owns two lamps, so the hint can be tried at once.
                              config->ResourcesDouble = {
                                  {"coin", coin, 0}, {"spin", nullptr, 1}, {"hint_lamp", lamp, 2}};
                              service._resourcesConfig = config;
                          });
    auto* progress = GameObject::Create("LevelsProgressService", services)
                         ->AddComponent<morvik::LevelsProgressService>();
    GameObject* soundsObject = GameObject::Create("SoundsAndVibroService", services);
    GameObject* soundItem = GameObject::Create("SoundItem", soundsObject);
    soundItem->AddComponent<engine::AudioSource>();
    auto* soundPrefab = soundItem->AddComponent<morvik::SoundItem>();
    soundItem->SetActive(false);
    GameObject* musicObject = GameObject::Create("Music", soundsObject);
    musicObject->AddComponent<engine::AudioSource>();
    auto* music = musicObject->AddComponent<morvik::SoundItem>();
    const morvik::AppAudioMixer mixer = morvik::AppAudioMixer::Create();
    auto* sounds = soundsObject->AddConfigured<morvik::SoundsAndVibroService>([&](auto& service) {
        service._soundsConfig =
            std::make_shared<morvik::SoundsConfig>(morvik::SoundsConfig::Synthesized());
        service._soundItemPrefab = soundPrefab;
        service._musicItem = music;
        service._audioMixer = mixer.Mixer;
        service._musicAudioMixerGroup = mixer.Music;
        service._uiAudioMixerGroup = mixer.UI;
        service._gameAudioMixerGroup = mixer.Game;
    });
    AddVoice(services, mixer.Voice);
    // Ad network, unit identifiers and pacing are settings of the ads configuration asset.
    engine::AdNetworkSetup::ApplyFromResource("config/ads.json");
    GameObject* adsObject = GameObject::Create("AdsService", services);
    auto* admob = GameObject::Create("AdmobAdWrapper", adsObject)
                      ->AddConfigured<morvik::AdmobAdWrapper>([](auto& wrapper) {
                          if (auto config = morvik::AdmobAdsConfig::FromResource("config/ads.json"))
                              wrapper._config = std::make_shared<morvik::AdmobAdsConfig>(*config);
                      });
    auto* ads = adsObject->AddConfigured<morvik::AdsService>(
        [&](auto& service) { service._wrappers = {admob}; });
    return {resources, progress, sounds, ads};
}

}  // namespace

void BuildStartScene(engine::Scene& scene) {
    using engine::GameObject;
    GameObject* canvas = MakeCanvas(scene, "StartCanvas");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });
    engine::Image* badge = MakeImage(canvas, "Logo", palette::Primary, {640, 640}, {0, 160});
    MakeText(badge->Owner(), "Title", "Ceria", 180, engine::Color::White(), {640, 260});
    MakeText(canvas, "Subtitle", "Matematik yang menyeronokkan", 64, palette::Ink, {1000, 120},
             {0, -300});
    auto* logo = badge->Owner()->AddConfigured<morvik::LogoView>(
        [](morvik::LogoView& view) { view._duration = 1.5f; });

    GameObject* services = scene.CreateRoot("AppStartService");
    auto* appStart = services->AddComponent<morvik::AppStartService>();
    // One event system for the whole run, on the object that survives every scene change.
    GameObject::Create("EventSystem", services)->AddComponent<engine::EventSystem>();
    std::vector<morvik::BaseService*> playerServices = AddPlayerServices(services);

    canvas->AddConfigured<morvik::Preloader>([&](morvik::Preloader& preloader) {
        preloader._logoView = logo;
        preloader._services = {appStart};
        for (morvik::BaseService* service : playerServices)
            preloader._services.emplace_back(service);
    });
}

}  // namespace ceria::app
