#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/AppScenes.h"
#include "app/LevelChecks.h"
#include "app/MiniGames.h"
#include "app/QuestionSources.h"
#include "app/Pupil.h"
#include "app/UiBuild.h"
#include "engine/io/AppFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/script/ScriptDriver.h"
#include "engine/speech/Speech.h"
#include "engine/io/UrlOpener.h"
#include "engine/io/Settings.h"
#include "lobby/Progress.h"
#include "app/Pupils.h"
#include "lobby/LevelScreens.h"
#include "engine/backend/headless/HeadlessBackend.h"
#ifdef CERIA_WEB
#include "engine/backend/web/WebPlatform.h"
#else
#include "engine/backend/posix/PosixPlatform.h"
#include "engine/backend/posix/PosixUrlOpener.h"
#endif
#ifdef CERIA_HAS_SDL
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlWindow.h"
#endif

namespace ceria::app {

namespace {

constexpr int DEFAULT_HEADLESS_FRAMES = 240;  // start-up, logo and the first scene change
constexpr const char* DEFAULT_DEMO_FOLDER = "ceria-demo";
#ifndef CERIA_WEB
constexpr const char* NO_DISPLAY_TEXT =
    "No display: neither DISPLAY nor WAYLAND_DISPLAY is set, so the game cannot open a window.\n"
    "Run it without a window instead:\n"
    "  ceria --headless --demo                 a pupil plays and wins a game, with screenshots\n"
    "  ceria --headless --script FILE          drive the game with a script\n"
    "  ceria --headless --frames N             start-up and N frames\n";
#endif
constexpr float START_UP_SECONDS = 3;  // logo, services and the change to the first scene

// Start-up ends in the lobby; `scene`, when given, replaces the lobby as soon as it has loaded,
// before it is ever drawn. An unknown name is an error line and the lobby stays.
// The start-up, loader and puzzle scenes open only with what the app hands them (the services,
// a target, a level to play): opened bare, the puzzle scene would show an empty game.
std::string SceneOptionRefusal(const std::string& scene) {
    if (scene.empty()) return {};
    const std::vector<engine::SceneBuildEntry> list = BuildList();
    for (int index : {START_SCENE, LOADER_SCENE, MATH_CROSS_GAME_SCENE}) {
        if (engine::SceneManager::NameFromPath(list[index].path) != scene) continue;
        const std::string menu = engine::SceneManager::NameFromPath(list[MATH_CROSS_MENU_SCENE].path);
        return "--scene " + scene + ": this scene opens only from the game itself" +
               (index == MATH_CROSS_GAME_SCENE ? "; a math-cross game starts from its menu: --scene " + menu
                                               : std::string());
    }
    return {};
}

void OpenAfterStartUp(engine::Engine& engine, const std::string& scene) {
    if (scene.empty()) return;
    if (engine.Scenes().BuildIndexByName(scene) < 0) {
        engine::Log::ErrorFormat("There is no scene named {0}; the lobby opens", scene);
        return;
    }
    auto pending = std::make_shared<bool>(true);
    engine.Scenes().OnSceneLoaded += [&engine, scene, pending](engine::Scene* loaded) {
        if (!*pending || !loaded || loaded->Name() != SceneTargetsOfTheApp().LobbySceneName) return;
        *pending = false;
        engine.Scenes().LoadScene(scene);
    };
}


#ifdef CERIA_HAS_SDL
constexpr const char* CONFIRM_NEW_GAME_YES = "MenuCanvas/Menus/ConfirmMenu/Panel/YesButton";

bool IsShown(const engine::ScriptDriver& driver, const char* path) {
    const engine::GameObject* object = driver.FindObject(path);
    return object && object->ActiveInHierarchy();
}

// The driver's screenshots go into `folder`, drawn on the app's background colour. A script asked
// for its screenshots, so one that is not written stops it; a demo notes it and goes on.
enum class ShotFailure { StopsTheScript, IsNoted };
void TakeScreenshots(engine::Engine& engine, engine::sdl::OffscreenRenderer& shooter,
                     engine::ScriptDriver& driver, const std::string& folder, ShotFailure failure) {
    driver.SetScreenshotFolder(folder);
    // The voice's utterances are kept beside the screenshots, so a run can be heard afterwards.
    if (engine::speech::SpeechVoice* voice = engine::speech::SpeechVoice::Find())
        voice->recordFolder = folder + "/voice";
    driver.SetScreenshotWriter([&engine, &shooter, failure](const std::string& path) {
        const bool written = shooter.SavePng(engine, path, palette::Background);
        return failure == ShotFailure::IsNoted ? NoteDemoScreenshot(written, path) : written;
    });
}

int RunScript(const AppOptions& options) {
    engine::Engine engine;
    engine::sdl::Start({.video = true, .audio = false, .headless = true});
    StartEngine(engine, options.seed, options.scene);
    engine::HeadlessBackend backend(engine);
    engine::sdl::OffscreenRenderer shooter;
    engine::ScriptDriver driver(engine);
    TakeScreenshots(engine, shooter, driver,
                    options.screenshotDir.empty() ? "." : options.screenshotDir,
                    ShotFailure::StopsTheScript);
    int status = driver.RunFile(options.script);
    return EndHeadless(engine, backend, status);
}

// A demo run: headless frames on the app's start-up (opening `firstScene` after it, when given)
// with screenshots of the offscreen picture into the demo folder.
struct DemoStage {
    engine::Engine engine;
    std::string folder;
    engine::HeadlessBackend backend;
    engine::sdl::OffscreenRenderer shooter;
    engine::ScriptDriver driver;

    DemoStage(const AppOptions& options, const std::string& firstScene)
        : folder(Prepare(engine, options, firstScene)), backend(engine), driver(engine) {
        TakeScreenshots(engine, shooter, driver, folder, ShotFailure::IsNoted);
    }
    std::string AbsoluteFolder() const {
        std::error_code ignored;
        return std::filesystem::absolute(folder, ignored).string();
    }

private:
    // SDL before the offscreen renderer, the engine before both; returns the demo folder.
    static std::string Prepare(engine::Engine& engine, const AppOptions& options, const std::string& firstScene) {
        engine::sdl::Start({.video = true, .audio = false, .headless = true});
        std::string folder = options.screenshotDir.empty() ? DEFAULT_DEMO_FOLDER : options.screenshotDir;
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        StartEngine(engine, options.seed, firstScene);
        return folder;
    }
};

}  // namespace

LevelPlay PlayLevelHeadless(const std::string& sceneName, std::optional<uint64_t> seed, PupilPace::Kind pace,
                            const std::string& screenshotFolder) {
    LevelPlay play;
    MiniGamePupil pupil = PupilForScene(sceneName);
    if (!pupil) return play;
    engine::Engine engine;
    engine::sdl::Start({.video = true, .audio = false, .headless = true});
    StartEngine(engine, seed, sceneName);
    engine::HeadlessBackend backend(engine);
    engine::sdl::OffscreenRenderer shooter;
    engine::ScriptDriver driver(engine);
    if (screenshotFolder.empty()) {
        // The pupils' screenshots are taken in every run; without a folder they are skipped.
        driver.SetScreenshotFolder(engine::AppFiles::PersistentDataPath());
        driver.SetScreenshotWriter([](const std::string&) { return true; });
    } else {
        TakeScreenshots(engine, shooter, driver, screenshotFolder, ShotFailure::IsNoted);
    }
    PupilPace pupilPace(pace, seed.value_or(engine::Random::Shared().SeedValue()));
    bool opened = driver.RunText(engine::Format("wait {0}\nexpect-scene {1}", START_UP_SECONDS, sceneName)) == 0;
    play.outcome = opened ? pupil(driver, pupilPace) : PupilOutcome{};
    play.highScore = engine::Settings::GetFloat(lobby::HighScoreKey(sceneName), 0.0f);
    play.status = EndHeadless(engine, backend, play.outcome.finished ? 0 : 1);
    return play;
}

namespace {

// A mini-game scene's demo: start-up opens the scene, and the pupil registered for it plays a
// whole game through taps at the chosen pace, with screenshots on the way, and reports the score
// it saw.
int RunSceneDemo(const AppOptions& options) {
    if (!PupilForScene(options.demoScene)) {
        std::fprintf(stderr, "No pupil plays a scene named '%s'.\n", options.demoScene.c_str());
        return USAGE_ERROR;
    }
    std::string folder = options.screenshotDir.empty() ? DEFAULT_DEMO_FOLDER : options.screenshotDir;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    LevelPlay play = PlayLevelHeadless(options.demoScene, options.seed, options.pace, folder);
    const PupilOutcome& outcome = play.outcome;
    std::printf("Demo: %s %s; %s. Screenshots are in %s\n", options.demoScene.c_str(),
                outcome.finished ? "played to the end" : "stopped",
                outcome.score.empty() ? "no score" : outcome.score.c_str(),
                std::filesystem::absolute(folder, ignored).string().c_str());
    return play.status;
}


// The demo: a pupil plays a Senang game through the real interface (pointer drags of the tray
// tiles onto their squares), wins and claims, with a screenshot of every screen on the way.
int RunDemo(const AppOptions& options) {
    DemoStage stage(options, options.scene);
    engine::Engine& engine = stage.engine;
    engine::HeadlessBackend& backend = stage.backend;
    engine::ScriptDriver& driver = stage.driver;
    auto run = [&](const std::string& script) { return driver.RunText(script) == 0; };
    bool ok = run("wait 0.5\nscreenshot 01-logo\nwait 2.5\nscreenshot 02-lobby\n"
                  "press Lobby/Hub/MathCrossButton\nwait 1.5\nscreenshot 03-menu\n"
                  "press MenuCanvas/Menus/MainMenu/Buttons/PlayButton\nwait 0.5");
    // A game left unfinished in this folder (a demo stopped half-way) is dropped after the question.
    if (ok && IsShown(driver, CONFIRM_NEW_GAME_YES)) ok = run(std::string("press ") + CONFIRM_NEW_GAME_YES + "\nwait 0.5");
    ok = ok && run("screenshot 04-difficulty\n"
                  "press MenuCanvas/Menus/SelectDifficultMenu/Popup/SenangButton\nwait 1.5\n"
                  "screenshot 05-game");
    int moves = 0;
    while (ok && moves < 200) {
        std::optional<PlannedDrag> drag = PlanNextSolvingDrag();
        if (!drag) break;
        ok = run(DragCommand(driver, *drag) + "\nwait 0.4");
        if (++moves == 1) ok = ok && run("screenshot 06-first-move");
    }
    ok = ok && run("wait 1.5\nscreenshot 07-win\n"
                   "press GameCanvas/Menus/WinMenu/Panel/ClaimButton\nwait 1.5\n"
                   "screenshot 08-menu-after-win");
    std::printf("Demo: %d moves, %s. Screenshots are in %s\n", moves, ok ? "won and claimed" : "stopped",
                stage.AbsoluteFolder().c_str());
    return EndHeadless(engine, backend, ok ? 0 : 1);
}

#ifdef CERIA_WEB
// The page: the browser owns the frame loop, so the engine lives as long as the page does.
int RunPage(const AppOptions& options) {
    static engine::Engine engine;
    if (!engine::sdl::Start({.video = true, .audio = true, .headless = false})) return 1;
    StartEngine(engine, options.seed, options.scene);
    engine::web::RunInBrowser(engine, {.background = palette::Background});
    return 0;
}
#else
int RunWindow(const AppOptions& options) {
    // Without a display the window would open nowhere and the game run unseen.
    if (!engine::sdl::HasDisplay()) {
        std::fputs(NO_DISPLAY_TEXT, stderr);
        return USAGE_ERROR;
    }
    engine::Engine engine;
    if (!engine::sdl::Start({.video = true, .audio = true, .headless = false})) return 1;
    // Only a pupil in front of a window may have the browser opened; headless runs record it.
    engine::UrlOpener::SetLauncher(&engine::posix::OpenWithSystemOpener);
    StartEngine(engine, options.seed, options.scene);
    int status = engine::sdl::RunWindowed(engine, {.background = palette::Background});
    engine::Settings::Save();
    return status;
}
#endif
#endif

int RunHeadless(const AppOptions& options) {
    engine::Engine engine;
    StartEngine(engine, options.seed, options.scene);
    engine::HeadlessBackend backend(engine);
    backend.Run(options.frames >= 0 ? options.frames : DEFAULT_HEADLESS_FRAMES);
    return EndHeadless(engine, backend, 0);
}

// The demo plays and wins a game: in the player's own folder it would replace an unfinished game
// and change the coins, so without --data-dir it gets a fresh folder of its own. Empty when none
// could be made.
std::string MakeDemoDataFolder() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "ceria-demo-data-XXXXXX").string();
    if (error || ::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

bool NoteDemoScreenshot(bool written, const std::string& path) {
    if (!written)
        engine::Log::ErrorFormat("Demo: the screenshot '{0}' was not written; the demo goes on",
                                 path);
    return true;
}

int EndHeadless(engine::Engine& engine, engine::HeadlessBackend& backend, int status) {
    backend.Quit();
    engine::Settings::Save();
    const engine::Scene* active = engine.Scenes().GetActiveScene();
    std::fprintf(stderr, "Headless run ended after %llu frames in scene '%s'.\n",
                 static_cast<unsigned long long>(engine::Time::FrameCount()),
                 active ? active->Name().c_str() : "");
    return status;
}

void StartEngine(engine::Engine& engine, std::optional<uint64_t> seed, const std::string& firstScene) {
    if (seed) engine::Random::SeedShared(*seed);
    OpenPupilFiles();
    // The progress view counts the days of this week on which the app was started; saved now,
    // so a run that ends without quitting still counts.
    if (lobby::RecordLaunchDay(lobby::Today())) engine::Settings::Save();
    engine.SetScreenSize({1080, 1920});
    engine.Scenes().SetBuildList(BuildList());
    morvik::SceneTargets::Set(SceneTargetsOfTheApp());
    OpenAfterStartUp(engine, firstScene);
    engine.Scenes().LoadSceneNow("Start");
}

int RunApp(const AppOptions& options) {
    std::map<std::string, std::string> sources;
    for (const std::string& pair : options.questions) {
        std::string scene, address;
        if (!ParseQuestionSourceOverride(pair, scene, address)) {
            std::fprintf(stderr, "--questions takes SCENE=ADDRESS, not '%s'\n", pair.c_str());
            return USAGE_ERROR;
        }
        sources[scene] = address;
    }
    SetQuestionSourceOverrides(std::move(sources));
    if (const std::string refusal = SceneOptionRefusal(options.scene); !refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return USAGE_ERROR;
    }
    // The one platform record of the run. Every run but the plain headless one draws or measures
    // through SDL (each starts SDL itself); the plain one keeps the approximate measurer, the
    // same on every machine.
    engine::PlatformServices platform;
#ifdef CERIA_WEB
    engine::web::Fill(platform);
#else
    engine::posix::Fill(platform);
#endif
#ifdef CERIA_HAS_SDL
    const bool plainHeadless = options.headless && options.script.empty() &&
                               !options.checkThresholds && !options.demoPath && !options.demo;
    if (!plainHeadless) engine::sdl::Fill(platform);
#endif
    engine::Platform::Install(platform);
    std::string dataDir = options.dataDir;
    if (options.demo && dataDir.empty()) {
        dataDir = MakeDemoDataFolder();
        if (dataDir.empty()) {
            std::fprintf(stderr, "The demo cannot make a data folder; give one with --data-dir.\n");
            return 1;
        }
        std::printf("Demo: the player's files go to %s (a fresh folder; nobody's own files).\n",
                    dataDir.c_str());
    }
    if (!dataDir.empty()) engine::AppFiles::SetPersistentDataPath(dataDir);
#ifdef CERIA_HAS_SDL
    if (!options.script.empty()) return RunScript(options);
    if (options.checkThresholds) return RunThresholdCheck(options);
    if (options.demoPath) return RunPathDemo(options);
    if (options.demo && !options.demoScene.empty()) return RunSceneDemo(options);
    if (options.demo) return RunDemo(options);
#ifdef CERIA_WEB
    if (!options.headless) return RunPage(options);
#else
    if (!options.headless) return RunWindow(options);
#endif
#else
    if (!options.headless || !options.script.empty() || options.demo || options.demoPath ||
        options.checkThresholds) {
        engine::Log::Error("This build has no SDL backend: only plain headless runs");
        return 1;
    }
#endif
    return RunHeadless(options);
}

}  // namespace ceria::app
