#include "minigames/shared/Support.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Settings.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "engine/core/SceneLookup.h"

namespace minigames {

using engine::GameObject;

namespace {
float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }
}  // namespace

// ---- RealTimeIntro ----

void RealTimeIntro::Awake() {
    currentTime = previousTime = Now();
    animationObject = Owner()->GetComponent<engine::Animation>();
}

void RealTimeIntro::OnEnable() {
    if (playOnEnabled) PlayAnimation();
}

void RealTimeIntro::PlayAnimation() {
    if (!introAnimation) return;
    animationTime = 0;
    // Without this reset the first Update would count all the time since the last reading as one
    // step and jump ahead in the clip.
    currentTime = previousTime = Now();
    isAnimating = true;
    if (engine::Animation* animation = animationObject.Get()) {
        // The clip is added under its own name because Update looks its state up by that name.
        if (!animation->State(introAnimation->name))
            animation->AddClip(introAnimation, introAnimation->name);
        animation->Play();
    }
}

void RealTimeIntro::Update() {
    engine::Animation* animation = animationObject.Get();
    if (!isAnimating || !introAnimation || !animation) return;
    currentTime = Now();
    deltaTime = currentTime - previousTime;
    previousTime = currentTime;
    engine::AnimationState* state = animation->State(introAnimation->name);
    if (!state) return;
    // The pose is sampled before the time advances, so the first frame shows the clip at 0.
    state->time = animationTime;
    animation->Sample();
    animationTime += deltaTime;
    // The end is measured on the component's default clip when it has one with a state, otherwise
    // on the intro clip.
    engine::AnimationState* main = animation->clip ? animation->State(animation->clip->name) : state;
    float length = main ? main->Length() : state->Length();
    if (animationTime >= length) {
        // The last step tends to overshoot: with a length of 1 and animationTime at 1.016, the
        // time is set back to 1 so that the clip rests on its final pose.
        state->time = length;
        animation->Sample();
        isAnimating = false;
    }
}

// ---- ColorCycler ----

namespace {
template <typename F>
void ForEachGraphic(const GameObject& go, F&& apply) {
    for (engine::Graphic* graphic : go.GetComponents<engine::Graphic>()) apply(*graphic);
}
}  // namespace

void ColorCycler::Start() { SetColor(); }

void ColorCycler::SetColor() {
    if (colorList.empty()) return;
    int count = static_cast<int>(colorList.size());
    colorIndex = randomColor ? static_cast<int>(std::floor(engine::Random::Shared().Value() * count))
                             : 0;
    // With 4 colours a draw of 0.6 gives index 2, but a draw of exactly 1 would give 4, which is
    // past the end; the clamp makes it 3.
    colorIndex = std::clamp(colorIndex, 0, count - 1);
    ForEachGraphic(*Owner(), [&](engine::Graphic& g) { g.color = colorList[colorIndex]; });
}

void ColorCycler::Update() {
    if (isPaused) {
        SetColor();
        return;
    }
    // A changeTime of 0 or less turns the cycling off. An empty list has no colour to blend
    // towards.
    if (changeTime <= 0 || colorList.empty()) return;
    float dt = engine::Time::DeltaTime();
    if (changeTimeCount > 0) {
        changeTimeCount -= dt;
    } else {
        // Stepping the index only picks a new target; the blend below does the visible change.
        // Without looping the index stays on the last colour.
        changeTimeCount = changeTime;
        int last = static_cast<int>(colorList.size()) - 1;
        if (colorIndex < last)
            ++colorIndex;
        else if (isLooping)
            colorIndex = 0;
    }
    // Each frame covers a share of the gap that is left: at changeSpeed 1 and a frame of 0.02
    // seconds that is 2 percent. The clamp stops a long frame from going past the target.
    float t = std::clamp(changeSpeed * dt, 0.0f, 1.0f);
    engine::Color target = colorList[static_cast<size_t>(colorIndex)];
    ForEachGraphic(*Owner(), [&](engine::Graphic& g) { g.color = engine::Color::Lerp(g.color, target, t); });
}

// ---- GlobalMusic ----

void GlobalMusic::Awake() {
    if (!_removesDuplicate) return;
    std::vector<GameObject*> tagged = engine::FindAllWithTag(musicTag);
    if (tagged.size() < 2) return;
    for (GameObject* go : tagged) {
        auto* music = go->GetComponent<GlobalMusic>();
        // With instanceTime at 0 each GlobalMusic found passes this test. The object destroyed is
        // the one running the check, not the one found.
        if (music && music->instanceTime <= 0) {
            GameObject::Destroy(Owner());
            return;
        }
    }
}

void GlobalMusic::Start() {
    // The destroy asked for in Awake may still be pending here, and a dying object must not be
    // carried into the next scene.
    if (!Owner()->IsDestroyPending()) Owner()->DontDestroyOnLoad();
}

// ---- SoundPlayer ----

SoundPlayer::SoundPlayer(const Variant& variant)
    : soundSourceTag(variant.soundSourceTag),
      playOnStart(variant.playOnStart),
      _whenEnabledAndOnClick(variant.playsWhenEnabledAndOnClick),
      _changesPitch(variant.changesPitch) {}

void SoundPlayer::OnEnable() {
    if (_whenEnabledAndOnClick && playOnStart) PlaySound();
}

void SoundPlayer::Start() {
    if (_whenEnabledAndOnClick) {
        if (auto* button = Owner()->GetComponent<engine::Button>()) {
            // The listener holds a handle, so a press after this component is gone does nothing.
            engine::Handle<SoundPlayer> self(this);
            button->onClick += [self] {
                if (SoundPlayer* player = self.Get()) player->PlaySound();
            };
        }
        return;
    }
    if (playOnStart) PlaySound();
}

void SoundPlayer::PlaySound() {
    if (soundSourceTag.empty() || !sound) return;
    // The source is looked up at each play, so one that arrived with a later scene is found as
    // well.
    GameObject* holder = engine::FindWithTag(soundSourceTag);
    engine::AudioSource* source = holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Log::ErrorFormat("No audio source on an object tagged {0} for the sound of {1}",
                                 soundSourceTag, Owner()->Name());
        return;
    }
    if (_changesPitch) source->pitch = engine::Random::Shared().Range(pitchRange.x, pitchRange.y);
    source->PlayOneShot(sound);
}

// ---- SelectionAid ----

void SelectionAid::OnEnable() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) {
        if (_missingIsError)
            engine::Log::ErrorFormat("{0} needs a UI event system in the scene", Owner()->Name());
        return;
    }
    // Read before the new selection is made; afterwards RevertSelection would only lead back to
    // `selectedButton`.
    previousButton = events->CurrentSelectedGameObject();
    if (GameObject* selected = selectedButton.Get()) events->SetSelectedGameObject(selected);
}

void SelectionAid::Update() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (forceSelect && events && !events->CurrentSelectedGameObject() && selectedButton)
        events->SetSelectedGameObject(selectedButton.Get());
}

void SelectionAid::RevertSelection() {
    if (engine::EventSystem* events = engine::EventSystem::Current())
        events->SetSelectedGameObject(previousButton.Get());
}

// ---- SoundToggle ----

void SoundToggle::FindSoundObject() {
    // SetSound calls this again, so a sound object that appears after Awake is still picked up.
    if (!soundObject && !soundObjectTag.empty()) soundObject = engine::FindWithTag(soundObjectTag);
}

engine::AudioSource* SoundToggle::Source() const {
    GameObject* go = soundObject.Get();
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

void SoundToggle::Awake() {
    FindSoundObject();
    // The stored volume wins, then the source's own volume, then the designer's `currentState`.
    // SetSound writes the result back, so the key is set from the first run on.
    float fallback = currentState;
    if (engine::AudioSource* source = Source()) fallback = source->volume;
    currentState = engine::Settings::GetFloat(playerPref, fallback);
    SetSound();
}

void SoundToggle::SetSound() {
    FindSoundObject();
    engine::Settings::SetFloat(playerPref, currentState);
    if (auto* image = Owner()->GetComponent<engine::Image>())
        image->color.a = currentState == volumeOn ? 1.0f : 0.5f;
    if (engine::Text* label = stateLabel.Get()) label->text = currentState == volumeOn ? labelOn : labelOff;
    if (engine::AudioSource* source = Source()) source->volume = currentState;
}

void SoundToggle::ToggleSound() {
    currentState = currentState == volumeOn ? volumeOff : volumeOn;
    SetSound();
}

void SoundToggle::StartSound() {
    if (engine::AudioSource* source = Source()) source->Play();
}

// ---- LevelLoader ----

LevelLoader::LevelLoader(const Variant& variant)
    : soundSourceTag(variant.soundSourceTag),
      _restartsActiveScene(variant.restartsActiveScene),
      _offersExit(variant.offersExit) {}

void LevelLoader::Awake() {
    // These names must match the strings handed to Schedule, since Invoke is given nothing but the
    // name.
    RegisterMessage("ExecuteLoadURL", [this] { ExecuteLoadURL(); });
    RegisterMessage("ExecuteLoadLevel", [this] { ExecuteLoadLevel(); });
    RegisterMessage("ExecuteRestartLevel", [this] { ExecuteRestartLevel(); });
}

void LevelLoader::Start() {
    gameController = engine::FindWithTag("GameController");
    // A source set by the designer takes precedence over the tag.
    if (!soundSource && !soundSourceTag.empty()) soundSource = engine::FindWithTag(soundSourceTag);
}

void LevelLoader::Schedule(const char* step) {
    // The scale is not put back afterwards, so a scene loaded from a paused panel does not start
    // frozen.
    engine::Time::SetTimeScale(1);
    GameObject* holder = soundSource.Get();
    engine::AudioSource* source = holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
    if (soundLoad && source) source->PlayOneShot(soundLoad);
    Invoke(step, loadDelay);
}

void LevelLoader::LoadURL() { Schedule("ExecuteLoadURL"); }
void LevelLoader::LoadLevel() { Schedule("ExecuteLoadLevel"); }
void LevelLoader::RestartLevel() { Schedule("ExecuteRestartLevel"); }

void LevelLoader::ExecuteLoadURL() { engine::UrlOpener::Open(urlName); }

void LevelLoader::ExecuteLoadLevel() { engine::Engine::Current().Scenes().LoadScene(levelName); }

void LevelLoader::ExecuteRestartLevel() {
    auto& scenes = engine::Engine::Current().Scenes();
    // The two differ when the loader lives in a scene other than the active one.
    engine::Scene* scene = _restartsActiveScene ? scenes.GetActiveScene() : Owner()->GetScene();
    if (scene) scenes.LoadScene(scene->Name());
}

void LevelLoader::ExitGame() {
    if (!_offersExit) {
        engine::Log::ErrorFormat("{0} cannot quit the app", TypeName());
        return;
    }
    engine::Engine::Current().RequestQuit();
}

void LevelLoader::StartGame() {
    if (GameObject* controller = gameController.Get()) controller->SendMessage("StartGame");
}

// ---- TimeScalePause ----

void TimeScalePause::Start() {
    if (pauseOnStart) Pause();
}

void TimeScalePause::Pause() {
    // Remembered so that a slowed game stays slowed: a pause at scale 0.5 goes back to 0.5 in
    // Resume.
    prevTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
}

void TimeScalePause::Resume() { engine::Time::SetTimeScale(prevTimeScale); }

}  // namespace minigames
