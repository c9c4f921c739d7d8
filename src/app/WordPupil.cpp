#include "app/WordPupil.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Ui.h"
#include "minigames/words/RVKGameController.h"

namespace ceria::app {

namespace {

// Seconds a swap takes (twenty fixed steps of 0.02 s) with a little to spare.
constexpr float SWAP_WAIT = 0.5f;
constexpr float LOOK_AGAIN_WAIT = 0.1f;
constexpr int MAX_TURNS = 5000;

std::string TileText(engine::GameObject* tile) {
    engine::GameObject* label = tile->Find("Text");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

bool Tappable(engine::GameObject* tile) {
    auto* button = tile->GetComponent<engine::Button>();
    return button && button->IsInteractable();
}

}  // namespace

Ruvenka::RVKGameController* FindWordController() {
    auto& scenes = engine::Engine::Current().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (engine::GameObject* root : scenes.GetSceneAt(i)->GetRootGameObjects())
            if (auto* c = root->GetComponentInChildren<Ruvenka::RVKGameController>(true)) return c;
    return nullptr;
}

std::optional<PlannedSwap> PlanNextWordSwap() {
    Ruvenka::RVKGameController* game = FindWordController();
    if (!game || game->isGameOver || game->isPaused || game->isSwapping || !game->timeRunning)
        return std::nullopt;
    std::vector<engine::GameObject*> tiles = game->ShownTiles();
    std::vector<std::string> answer = game->PiecesInPlay();
    if (tiles.empty() || tiles.size() != answer.size() || !Tappable(tiles.front()))
        return std::nullopt;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (TileText(tiles[i]) == answer[i]) continue;
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            if (TileText(tiles[j]) == answer[i])
                return PlannedSwap{tiles[i]->Rect().WorldCenter(), tiles[j]->Rect().WorldCenter()};
        }
    }
    return std::nullopt;
}

std::string SwapCommands(const engine::ScriptDriver& driver, const PlannedSwap& swap) {
    engine::Vec2 a = driver.ToReference(swap.first);
    engine::Vec2 b = driver.ToReference(swap.second);
    return engine::Format("tap {0} {1}\ntap {2} {3}\nwait {4}", a.x, a.y, b.x, b.y, SWAP_WAIT);
}

int PlayWordGame(engine::ScriptDriver& driver) {
    int swaps = 0;
    for (int turn = 0; turn < MAX_TURNS; ++turn) {
        Ruvenka::RVKGameController* game = FindWordController();
        if (!game || game->isGameOver) break;
        std::optional<PlannedSwap> swap = PlanNextWordSwap();
        std::string lines = swap ? SwapCommands(driver, *swap)
                                 : engine::Format("wait {0}", LOOK_AGAIN_WAIT);
        if (driver.RunText(lines) != 0) break;
        if (swap) ++swaps;
    }
    return swaps;
}

PupilOutcome PlayWordScene(engine::ScriptDriver& driver) {
    bool ok = driver.RunText("wait 0.5\nscreenshot words-01-start\n"
                             "press WordCanvas/StartPanel/StartButton\nwait 1\n"
                             "screenshot words-02-first-word") == 0;
    if (!ok || !FindWordController()) return {};
    PlayWordGame(driver);
    Ruvenka::RVKGameController* game = FindWordController();
    if (!game || !game->isGameOver) return {};
    // The end panel comes a moment after the end.
    if (driver.RunText("wait 2\nscreenshot words-03-end") != 0) return {};
    engine::GameObject* panel = game->victoryCanvas ? game->victoryCanvas.Get() : nullptr;
    if (!panel || !panel->ActiveInHierarchy()) panel = game->gameOverCanvas.Get();
    engine::GameObject* line = panel ? panel->Find("ScoreTexts/TextScore") : nullptr;
    auto* text = line ? line->GetComponent<engine::Text>() : nullptr;
    return {true, text ? text->text : engine::Format("Skor {0}", game->score)};
}

}  // namespace ceria::app
