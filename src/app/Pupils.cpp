// Opening and changing the pupil whose files are in use. The roster (services/PupilRoster.h)
// decides the folder; here every holder of a pupil's data is told: the settings store is opened
// on the pupil's file, the coins and the level progress are read again, and the lobby restarts.
#include "app/Pupils.h"

#include <utility>
#include <vector>

#include "app/AppScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/io/Settings.h"
#include "frame/InjectService.h"
#include "frame/SaveHelper.h"
#include "lobby/Progress.h"
#include "services/LevelsProgressService.h"
#include "services/PlayHistory.h"
#include "services/PupilRoster.h"
#include "services/ResourcesService.h"

namespace ceria::app {

namespace {

struct PupilsShown {
    bool shown = false;
};

// The pupil's settings store; when it could not be restored, the best scores the play history
// kept are written back, so the levels they opened stay open.
void OpenSettings() {
    engine::Settings::Open();
    morvik::SaveHelper::WatchSettings();
    const engine::LoadOutcome outcome = engine::Settings::Store().LoadResult();
    if (outcome != engine::LoadOutcome::Damaged) return;
    const morvik::PlayHistoryData history = morvik::PlayHistory::Read();
    std::vector<std::string> scenes;
    for (const auto& play : history.Recent) scenes.push_back(play.Scene);
    for (const auto& folded : history.Folded) scenes.push_back(folded.Scene);
    for (const std::string& scene : scenes) {
        const morvik::LevelTotals level = history.Level(scene);
        const std::string key = lobby::HighScoreKey(scene);
        if (level.Plays > 0 && level.Best > engine::Settings::GetFloat(key, 0.0f))
            engine::Settings::SetFloat(key, level.Best);
    }
}

}  // namespace

void OpenPupilFiles() {
    morvik::PupilRoster::Open();
    OpenSettings();
    morvik::PlayHistory::Listen([] { return lobby::DateText(lobby::Today()); });
}

bool SwitchPupil(const std::string& id) {
    if (!morvik::PupilRoster::Find(id)) return false;
    auto* levels = morvik::InjectService::Get<morvik::LevelsProgressService>();
    auto* resources = morvik::InjectService::Get<morvik::ResourcesService>();
    if (levels) levels->Save();
    engine::Settings::Save();
    morvik::PupilRoster::Select(id);
    OpenSettings();
    if (lobby::RecordLaunchDay(lobby::Today())) engine::Settings::Save();
    if (resources) resources->Load();
    if (levels) levels->Load();
    engine::Engine::Current().Scenes().LoadScene(SceneTargetsOfTheApp().LobbySceneName);
    return true;
}

bool ShowPupilsAtStart() {
    if (morvik::PupilRoster::Pupils().size() < 2) return false;
    return !std::exchange(engine::EngineState::Current().Get<PupilsShown>().shown, true);
}

}  // namespace ceria::app
