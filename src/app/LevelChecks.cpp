#include "app/LevelChecks.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/AppScenes.h"
#include "app/LobbyScreens.h"
#include "engine/backend/posix/PosixProcesses.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLookup.h"
#include "engine/core/Random.h"
#include "engine/io/AppFiles.h"
#include "engine/io/Settings.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"
#ifdef CERIA_HAS_SDL
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlPlatform.h"
#endif

namespace ceria::app {

namespace {
#ifdef CERIA_HAS_SDL
// Everything here plays games in the SDL build; a build without SDL only says it cannot.

constexpr int PUPIL_RUNS = 10;
// The pupil must open the next level in every game, the slow pupil in eight of ten.
constexpr int PUPIL_PASSES_NEEDED = 10;
constexpr int SLOW_PASSES_NEEDED = 8;
// Fixed, so the perfect game of the check starts from the same seed in every run; the path demo
// falls back on it when no seed is given.
constexpr uint64_t PERFECT_SEED = 1;

// One level as a screen lists it.
struct ListedLevel {
    int number;
    std::string scene;
    std::optional<float> opens;  // the threshold its score must reach; none on the last level
};

// What the games of one scene scored: none for a game that did not reach its end.
struct SceneScores {
    std::optional<float> perfect;
    std::vector<std::optional<float>> pupil;
    std::vector<std::optional<float>> slow;
};

// The screen keeps a threshold with the level it opens, not with the level that must earn it,
// hence number + 1. With three levels, level 1 gets OpeningScore(2), level 2 gets OpeningScore(3)
// and level 3 gets none.
std::vector<ListedLevel> ListedLevels(const lobby::LevelScreen& screen) {
    std::vector<ListedLevel> levels;
    for (int number = 1; number <= screen.LevelCount(); ++number) {
        std::optional<float> opens;
        if (number < screen.LevelCount()) opens = screen.OpeningScore(number + 1);
        levels.push_back({number, screen.LevelScene(number), opens});
    }
    return levels;
}

std::filesystem::path NewWorkFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ceria-check-XXXXXX").string();
    // mkdtemp creates the folder and writes its final name over the X characters in place, so the
    // string must be writable and is itself the result. An empty path tells the caller that no
    // folder was made.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// User plus system time of this process alone. RUSAGE_SELF leaves child processes out, which is
// why the summary adds the children's time separately.
double OwnCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string ScoreText(std::optional<float> score) { return score ? engine::ToText(*score) : std::string("-"); }

// One pace's games against a threshold: "min / median", "passes/runs", the margin (the score
// that the needed passes rest on, less the threshold), and whether enough passed.
struct PaceResult {
    std::string spread = "-";
    std::string reached = "-";
    std::string margin = "-";
    bool ok = true;
};

PaceResult JudgePace(const std::vector<std::optional<float>>& games, std::optional<float> threshold, int needed) {
    PaceResult result;
    std::vector<float> scores;
    for (const auto& score : games) scores.push_back(score.value_or(-1));
    std::sort(scores.begin(), scores.end());
    const size_t n = scores.size();
    if (n == 0) return result;
    const float median = (scores[(n - 1) / 2] + scores[n / 2]) / 2;
    result.spread = ScoreText(scores.front()) + " / " + ScoreText(median);
    if (!threshold) return result;
    const int passes = static_cast<int>(std::count_if(scores.begin(), scores.end(), [&](float v) { return v >= *threshold; }));
    result.reached = engine::Format("{0}/{1}", passes, n);
    // With `needed` passes of n, the (n - needed + 1)-th lowest score must reach the threshold.
    const size_t deciding = std::min(n - 1, n - static_cast<size_t>(std::min<int>(needed, static_cast<int>(n))));
    result.margin = engine::Format("{0}{1}", scores[deciding] >= *threshold ? "+" : "", ScoreText(scores[deciding] - *threshold));
    result.ok = passes >= needed;
    return result;
}

// One game in a child: its own data folder, its log in a file there, its high score back.
std::string PlayInChild(const std::filesystem::path& folder, const std::string& scene, PupilPace::Kind pace,
                        uint64_t seed) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Both streams go to files because games run side by side and would otherwise write into each
    // other's output and the check's tables. A file that cannot be opened counts as a game that
    // did not finish.
    if (!std::freopen((folder / "log.txt").c_str(), "w", stderr)) return "stopped";
    if (!std::freopen((folder / "out.txt").c_str(), "w", stdout)) return "stopped";
    // Set before the game starts, because StartEngine opens the settings store in this folder;
    // with a shared folder one game's high score could be read as another's.
    engine::AppFiles::SetPersistentDataPath(folder.string());
    LevelPlay play = PlayLevelHeadless(scene, seed, pace, "");
    return play.outcome.finished ? engine::ToText(play.highScore) : std::string("stopped");
}

std::optional<float> ParseScore(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const engine::ParsedNumber<float> score = engine::ParseNumber<float>(*text);
    if (!score) return std::nullopt;
    return score.value;
}

// Prints one screen's table; true when no level with content fails.
bool PrintScreen(const ScreenDescription& description, const lobby::LevelScreen& screen,
                 const std::map<std::string, SceneScores>& scores) {
    std::printf("\n== %s (%s)\n", description.title, description.name);
    std::printf("%-6s %-20s %9s %9s %13s %6s %7s %13s %6s %7s  %s\n", "Tahap", "level", "threshold", "perfect",
                "pupil min/med", "ok", "margin", "slow min/med", "ok", "margin", "result");
    bool passed = true;
    for (const ListedLevel& level : ListedLevels(screen)) {
        const std::string threshold = level.opens ? engine::ToText(*level.opens) : std::string("-");
        auto found = scores.find(level.scene);
        if (found == scores.end()) {
            std::printf("%-6d %-20s %9s %9s %13s %6s %7s %13s %6s %7s  %s\n", level.number, level.scene.c_str(),
                        threshold.c_str(), "", "", "", "", "", "", "", "missing: no content yet (\"Akan datang\")");
            continue;
        }
        const SceneScores& s = found->second;
        const PaceResult pupil = JudgePace(s.pupil, level.opens, PUPIL_PASSES_NEEDED);
        const PaceResult slow = JudgePace(s.slow, level.opens, SLOW_PASSES_NEEDED);
        std::string result = "opens nothing (last level)";
        const auto ended = [](const std::vector<std::optional<float>>& games) {
            return std::all_of(games.begin(), games.end(), [](auto v) { return v.has_value(); });
        };
        if (level.opens) {
            const bool ok = s.perfect && *s.perfect >= *level.opens && pupil.ok && slow.ok;
            result = ok ? "pass" : "FAIL";
            passed = passed && ok;
        }
        if (!s.perfect || !ended(s.pupil) || !ended(s.slow)) {
            result = "FAIL: a game did not reach its end";
            passed = false;
        }
        std::printf("%-6d %-20s %9s %9s %13s %6s %7s %13s %6s %7s  %s\n", level.number, level.scene.c_str(),
                    threshold.c_str(), ScoreText(s.perfect).c_str(), pupil.spread.c_str(), pupil.reached.c_str(),
                    pupil.margin.c_str(), slow.spread.c_str(), slow.reached.c_str(), slow.margin.c_str(), result.c_str());
    }
    return passed;
}

// The interactable button on show whose first label reads `text`.
engine::GameObject* ButtonLabelled(const std::string& text) {
    engine::Scene* scene = engine::Engine::Current().Scenes().GetActiveScene();
    if (!scene) return nullptr;
    std::vector<engine::GameObject*> pending;
    for (engine::GameObject* root : scene->GetRootGameObjects()) pending.push_back(root);
    // A depth-first walk with its own stack. The child pushed last is looked at first, so when
    // several buttons carry the same label, the later sibling's wins.
    while (!pending.empty()) {
        engine::GameObject* go = pending.back();
        pending.pop_back();
        // Dropping an inactive object drops its whole subtree, so buttons on hidden screens are
        // not found.
        if (!go->ActiveInHierarchy()) continue;
        auto* button = go->GetComponent<engine::Button>();
        auto* label = button ? go->GetComponentInChildren<engine::Text>() : nullptr;
        if (label && label->text == text && button->IsInteractable()) return go;
        for (const auto& child : go->Children()) pending.push_back(child.get());
    }
    return nullptr;
}

// Scrolls the path screen so that button `number` stands in the middle of its view.
void ScrollTo(int number) {
    engine::GameObject* viewport = engine::FindByName("Lobby/LevelScript/Viewport");
    engine::GameObject* button = engine::FindByName("Lobby/LevelScript/Viewport/Content/Button" + std::to_string(number));
    auto* scroll = viewport ? viewport->GetComponent<engine::ScrollRect>() : nullptr;
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!button || !content) return;
    // Shifts the content by the distance between the two centres: with the view's centre at 900
    // and the button's at 500, it moves up by 400. The shift ignores where the list ends, so Clamp
    // has to follow it.
    content->anchoredPosition.y += viewport->Rect().WorldCenter().y - button->Rect().WorldCenter().y;
    scroll->Clamp();
}
#endif

}  // namespace

int RunThresholdCheck(const AppOptions& options) {
#ifdef CERIA_HAS_SDL
    const auto started = std::chrono::steady_clock::now();
    const double cpuBefore = OwnCpuSeconds();
    std::vector<std::unique_ptr<lobby::LevelScreen>> screens;
    std::set<std::string> scenes;
    for (const ScreenDescription& description : LevelScreenDescriptions()) {
        screens.push_back(description.newScreen());
        for (const ListedLevel& level : ListedLevels(*screens.back()))
            if (PupilForScene(level.scene)) scenes.insert(level.scene);
    }
    const std::filesystem::path work = NewWorkFolder();
    if (work.empty()) {
        std::fprintf(stderr, "No folder for the check's games could be made.\n");
        return 1;
    }
    struct Game {
        std::string scene;
        PupilPace::Kind pace;
        uint64_t seed;
    };
    std::vector<Game> games;
    for (const std::string& scene : scenes) {
        games.push_back({scene, PupilPace::Kind::Perfect, PERFECT_SEED});
        for (uint64_t seed = 1; seed <= PUPIL_RUNS; ++seed) {
            games.push_back({scene, PupilPace::Kind::Pupil, seed});
            games.push_back({scene, PupilPace::Kind::Slow, seed});
        }
    }
    std::vector<std::function<std::string()>> jobs;
    for (size_t i = 0; i < games.size(); ++i) {
        const Game game = games[i];
        const std::filesystem::path folder = work / engine::Format("{0}-{1}", i, game.scene);
        jobs.push_back([folder, game] { return PlayInChild(folder, game.scene, game.pace, game.seed); });
    }
    const int parallel = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    engine::posix::ForkedRuns runs = engine::posix::RunForked(jobs, parallel);

    std::map<std::string, SceneScores> scores;
    for (const std::string& scene : scenes) scores[scene];
    for (size_t i = 0; i < games.size(); ++i) {
        SceneScores& s = scores[games[i].scene];
        std::optional<float> score = ParseScore(runs.results[i]);
        if (games[i].pace == PupilPace::Kind::Perfect) {
            s.perfect = score;
        } else {
            (games[i].pace == PupilPace::Kind::Pupil ? s.pupil : s.slow).push_back(score);
        }
    }
    bool passed = true;
    const std::vector<ScreenDescription>& descriptions = LevelScreenDescriptions();
    for (size_t i = 0; i < screens.size(); ++i) passed = PrintScreen(descriptions[i], *screens[i], scores) && passed;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("\n%zu games of %zu levels, %d side by side: %.1f s wall, %.1f s CPU (games %.1f s, check %.1f s). %s\n",
                games.size(), scenes.size(), parallel, wall, runs.childCpuSeconds + OwnCpuSeconds() - cpuBefore,
                runs.childCpuSeconds, OwnCpuSeconds() - cpuBefore,
                passed ? "Every level with content opens the next." : "Some levels do not open the next.");
    std::error_code ignored;
    if (passed) std::filesystem::remove_all(work, ignored);
    else std::printf("The games' logs are in %s\n", work.c_str());
    return passed ? 0 : 1;
#else
    (void)options;
    std::fprintf(stderr, "This build has no SDL backend: the check cannot play the levels\n");
    return 1;
#endif
}

int RunPathDemo(const AppOptions& options) {
#ifdef CERIA_HAS_SDL
    std::string data = options.dataDir;
    if (data.empty()) data = NewWorkFolder().string();
    engine::AppFiles::SetPersistentDataPath(data);
    const std::string folder = options.screenshotDir.empty() ? "ceria-path" : options.screenshotDir;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    engine::Engine engine;
    engine::sdl::Start({.video = true, .audio = false, .headless = true});
    StartEngine(engine, options.seed.value_or(PERFECT_SEED));
    engine::HeadlessBackend backend(engine);
    engine::sdl::OffscreenRenderer shooter;
    engine::ScriptDriver driver(engine);
    driver.SetScreenshotFolder(folder);
    driver.SetScreenshotWriter([&](const std::string& path) {
        return NoteDemoScreenshot(shooter.SavePng(engine, path), path);
    });
    auto run = [&](const std::string& script) { return driver.RunText(script) == 0; };
    const std::string lobby = SceneTargetsOfTheApp().LobbySceneName;
    const std::string openPath = "press Lobby/Hub/LevelScriptButton\nframes 2\n";
    lobby::LevelScript path;
    bool ok = run(engine::Format("wait 3.5\nexpect-scene {0}\n{1}screenshot path-00-start", lobby, openPath));
    int played = 0;
    std::string stop = "the last level was played";
    for (int number = 1; ok && number <= path.LevelCount(); ++number) {
        const std::string scene = path.LevelScene(number);
        const std::string buttonPath = "Lobby/LevelScript/Viewport/Content/Button" + std::to_string(number);
        engine::GameObject* button = engine::FindByName(buttonPath);
        auto* control = button ? button->GetComponent<engine::Button>() : nullptr;
        if (!control || !control->IsInteractable()) {
            stop = engine::Format("Tahap {0} ({1}) did not open", number, scene);
            ok = false;
            break;
        }
        if (!MiniGamePupil(PupilForScene(scene))) {
            stop = engine::Format("Tahap {0} ({1}) has no content yet", number, scene);
            break;
        }
        PupilPace perfect(PupilPace::Kind::Perfect, options.seed.value_or(PERFECT_SEED));
        driver.SetScreenshotWriter([](const std::string&) { return true; });
        ok = run(engine::Format("press {0}\nwait 1\nexpect-scene {1}", buttonPath, scene));
        PupilOutcome outcome = ok ? PupilForScene(scene)(driver, perfect) : PupilOutcome{};
        driver.SetScreenshotWriter([&](const std::string& shot) {
            return NoteDemoScreenshot(shooter.SavePng(engine, shot), shot);
        });
        engine::GameObject* back = ButtonLabelled("Kembali");
        ok = outcome.finished && back;
        if (!ok) {
            stop = engine::Format("Tahap {0} ({1}) did not end with a way back", number, scene);
            break;
        }
        const engine::Vec2 at = driver.ToReference(back->Rect().WorldCenter());
        // The way back opens the path screen again, where the level was opened.
        ok = run(engine::Format("tap {0} {1}\nwait 1.5\nexpect-scene {2}\nexpect-active Lobby/LevelScript", at.x,
                                at.y, lobby));
        ScrollTo(std::min(number + 1, path.LevelCount()));
        ok = ok && run(engine::Format("frames 2\nscreenshot path-{0}-after-{1}", number < 10 ? "0" + std::to_string(number) : std::to_string(number), scene));
        ++played;
        std::printf("Tahap %d %s: %s, high score %s\n", number, scene.c_str(), outcome.score.c_str(),
                    engine::ToText(engine::Settings::GetFloat(lobby::HighScoreKey(scene), 0.0f)).c_str());
    }
    std::printf("Path demo: %d levels played; %s. Screenshots are in %s\n", played, stop.c_str(),
                std::filesystem::absolute(folder, ignored).string().c_str());
    return EndHeadless(engine, backend, ok ? 0 : 1);
#else
    (void)options;
    std::fprintf(stderr, "This build has no SDL backend: the path cannot be played\n");
    return 1;
#endif
}

}  // namespace ceria::app
