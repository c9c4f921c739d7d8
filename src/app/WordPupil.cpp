/*
 * Plays the word game from outside by reading the controller's state and feeding tap and wait
 * lines to the script driver. PlayWordScene passes the start panel, hands over to PlayWordGame and
 * then reads the score from the end panel. PlayWordGame repeats one cycle: plan a swap from the
 * tiles as they stand, run the script, look again. Running a script lets the game move on, so the
 * controller is looked up and the swap planned afresh on each turn.
 */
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
// Bounds the loop in PlayWordGame. Turns that only wait count too, so 5000 of them at 0.1 s give
// up after about 500 s.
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

// Leaves the caller's pace out of it, so PlayWordGame can use this form to ask whether a swap is
// possible at all.
std::optional<PlannedSwap> PlanNextWordSwap() {
    PupilPace perfect;
    return PlanNextWordSwap(perfect);
}

std::optional<PlannedSwap> PlanNextWordSwap(PupilPace& pace) {
    Ruvenka::RVKGameController* game = FindWordController();
    if (!game || game->isGameOver || game->isPaused || game->isSwapping || !game->timeRunning)
        return std::nullopt;
    std::vector<engine::GameObject*> tiles = game->ShownTiles();
    std::vector<std::string> answer = game->PiecesInPlay();
    // The first tile's button stands for the whole row; the others are not checked.
    if (tiles.empty() || tiles.size() != answer.size() || !Tappable(tiles.front()))
        return std::nullopt;
    // Finds the first place with the wrong text and fetches the right tile from further on. For
    // the answer A B C and tiles C A B, place 0 wants A, found at 1; that swap gives A C B, and
    // the next call swaps 1 and 2.
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (TileText(tiles[i]) == answer[i]) continue;
        std::vector<size_t> right, wrong;
        for (size_t j = 0; j < tiles.size(); ++j) {
            if (j == i) continue;
            if (TileText(tiles[j]) == answer[i]) {
                // An earlier tile with the wanted text goes in neither list, since it may already
                // be in its own place. For the answer A A B and tiles A B A, place 1 takes its A
                // from 2, not from 0.
                if (j > i) right.push_back(j);
            } else {
                wrong.push_back(j);
            }
        }
        if (right.empty()) continue;
        size_t other = right.front();
        // With no wrong tile to choose, the right swap is made without asking the pace. That is so
        // with two tiles, B A for the answer A B.
        if (!wrong.empty() && !pace.DecidesRight())
            other = wrong[static_cast<size_t>(pace.PickWrong(static_cast<int>(wrong.size())))];
        return PlannedSwap{tiles[i]->Rect().WorldCenter(), tiles[other]->Rect().WorldCenter()};
    }
    return std::nullopt;
}

std::string SwapCommands(const engine::ScriptDriver& driver, const PlannedSwap& swap) {
    engine::Vec2 a = driver.ToReference(swap.first);
    engine::Vec2 b = driver.ToReference(swap.second);
    return engine::Format("tap {0} {1}\ntap {2} {3}\nwait {4}", a.x, a.y, b.x, b.y, SWAP_WAIT);
}

// The count includes wrong swaps, and a script that fails ends the play with the swaps made so
// far.
int PlayWordGame(engine::ScriptDriver& driver, PupilPace& pace) {
    auto tap = [&driver](engine::Vec2 at) {
        engine::Vec2 point = driver.ToReference(at);
        return engine::Format("tap {0} {1}\n", point.x, point.y);
    };
    int swaps = 0;
    for (int turn = 0; turn < MAX_TURNS; ++turn) {
        Ruvenka::RVKGameController* game = FindWordController();
        if (!game || game->isGameOver) break;
        std::optional<PlannedSwap> swap = PlanNextWordSwap();
        if (!swap) {
            if (driver.RunText(engine::Format("wait {0}", LOOK_AGAIN_WAIT)) != 0) break;
            continue;
        }
        if (pace.IsPerfect()) {
            if (driver.RunText(SwapCommands(driver, *swap)) != 0) break;
            ++swaps;
            continue;
        }
        // A pupil thinks before each tap and looks again after it: the tiles may have moved or
        // the time run out in the meantime, and a tap on an end panel would be a button there.
        if (driver.RunText(pace.Think()) != 0) break;
        // Planned again after the thinking time, this time with the caller's pace, which may turn
        // it into a wrong swap.
        swap = PlanNextWordSwap(pace);
        if (!swap) continue;
        if (driver.RunText(tap(swap->first) + pace.Think()) != 0) break;
        game = FindWordController();
        if (!game || game->isGameOver || !game->timeRunning) continue;
        if (driver.RunText(tap(swap->second) + engine::Format("wait {0}", SWAP_WAIT)) != 0) break;
        ++swaps;
    }
    return swaps;
}

PupilOutcome PlayWordScene(engine::ScriptDriver& driver, PupilPace& pace) {
    bool ok = driver.RunText("wait 0.5\nscreenshot words-01-start\n"
                             "press WordCanvas/StartPanel/StartButton\nwait 1\n"
                             "screenshot words-02-first-word") == 0;
    if (!ok || !FindWordController()) return {};
    PlayWordGame(driver, pace);
    Ruvenka::RVKGameController* game = FindWordController();
    // Play can also stop on a failed script or the turn limit; the game is then not over and the
    // outcome stays empty.
    if (!game || !game->isGameOver) return {};
    // The end panel comes a moment after the end.
    if (driver.RunText("wait 2\nscreenshot words-03-end") != 0) return {};
    engine::GameObject* panel = game->victoryCanvas ? game->victoryCanvas.Get() : nullptr;
    // Falls back to the game-over panel when the victory panel is absent or not showing.
    if (!panel || !panel->ActiveInHierarchy()) panel = game->gameOverCanvas.Get();
    engine::GameObject* line = panel ? panel->Find("ScoreTexts/TextScore") : nullptr;
    auto* text = line ? line->GetComponent<engine::Text>() : nullptr;
    return {true, text ? text->text : engine::Format("Skor {0}", game->score)};
}

}  // namespace ceria::app
