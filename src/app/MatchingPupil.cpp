// The matching game's pupil: it reads the cards the way a child does (the picture, or the text
// on a card) and knows the answers (a picture's name, or the level's pairs), and taps through the
// script driver, so every move goes through the real pointer input and the cards' buttons.
#include <set>

#include "app/Matching.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Ui.h"
#include "minigames/matching/DLVGameController.h"

namespace ceria::app {

using Dolvane::DLVGameController;
using engine::GameObject;

namespace {

constexpr int MAX_MOVES = 400;

DLVGameController* ActiveController() {
    engine::Scene* scene = engine::Engine::Current().Scenes().GetActiveScene();
    GameObject* holder = scene ? scene->Find("GameController") : nullptr;
    return holder ? holder->GetComponent<DLVGameController>() : nullptr;
}

// The cards of a column a pupil can still tap, top to bottom.
std::vector<GameObject*> OpenCards(const engine::Handle<GameObject>& column) {
    std::vector<GameObject*> cards;
    if (!column) return cards;
    for (const auto& child : column->Children()) {
        auto* button = child->GetComponent<engine::Button>();
        if (child->ActiveInHierarchy() && button && button->IsInteractable()) cards.push_back(child.get());
    }
    return cards;
}

// What a card shows: its picture's name when the picture is on, else its text.
std::string Shown(const GameObject& card) {
    GameObject* picture = card.Find("Image");
    if (picture && picture->ActiveSelf()) {
        auto* image = picture->GetComponent<engine::Image>();
        return image && image->sprite ? image->sprite->Name() : std::string();
    }
    GameObject* label = card.Find("Text");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

std::set<std::string> PartnersOf(const DLVGameController& controller, const std::string& shown) {
    if (controller.pairsType == DLVGameController::IMAGE_TEXT) return {shown};
    std::set<std::string> partners;
    for (const auto& pair : *controller.pairsTextText)
        if (pair.firstText == shown) partners.insert(pair.secondText);
    return partners;
}

std::string TapCommand(const engine::ScriptDriver& driver, const GameObject& card) {
    engine::Vec2 point = driver.ToReference(card.Rect().WorldCenter());
    return engine::Format("tap {0} {1}", point.x, point.y);
}

// The end panel on screen, if the game has ended and shown one.
GameObject* EndPanel(const DLVGameController& controller) {
    for (const auto* panel : {&controller.victoryCanvas, &controller.gameOverCanvas})
        if (GameObject* go = panel->Get(); go && go->ActiveInHierarchy()) return go;
    return nullptr;
}

}  // namespace

std::optional<std::pair<GameObject*, GameObject*>> NextMatchingPair() {
    PupilPace perfect;
    return NextMatchingPair(perfect);
}

std::optional<std::pair<GameObject*, GameObject*>> NextMatchingPair(PupilPace& pace) {
    DLVGameController* controller = ActiveController();
    if (!controller || controller->isGameOver) return std::nullopt;
    std::vector<GameObject*> partners = OpenCards(controller->secondGroup);
    for (GameObject* card : OpenCards(controller->firstGroup)) {
        std::set<std::string> answers = PartnersOf(*controller, Shown(*card));
        std::vector<GameObject*> right, wrong;
        for (GameObject* partner : partners) (answers.count(Shown(*partner)) ? right : wrong).push_back(partner);
        if (right.empty()) continue;
        if (!wrong.empty() && !pace.DecidesRight())
            return std::make_pair(card, wrong[static_cast<size_t>(pace.PickWrong(static_cast<int>(wrong.size())))]);
        return std::make_pair(card, right.front());
    }
    return std::nullopt;
}

PupilOutcome PlayMatchingScene(engine::ScriptDriver& driver, PupilPace& pace) {
    engine::Handle<DLVGameController> controller(ActiveController());
    if (!controller) return {};
    auto run = [&](const std::string& script) { return driver.RunText(script) == 0; };
    bool ok = run("wait 0.3\nscreenshot matching-01-level");
    bool selectedShown = false;
    for (int move = 0; ok && move < MAX_MOVES && controller && !controller->isGameOver; ++move) {
        if (!NextMatchingPair()) {
            // Between levels every card is matched: wait for the next level to be laid out.
            ok = run("wait 0.3");
            continue;
        }
        // The pupil thinks before each tap and looks again after it: a new level or the end of
        // the time may have come in the meantime.
        ok = run(pace.Think());
        auto pair = ok ? NextMatchingPair(pace) : std::nullopt;
        if (!pair) continue;
        const std::string second = TapCommand(driver, *pair->second);
        ok = run(TapCommand(driver, *pair->first) + "\nwait 0.2");
        if (ok && !selectedShown) ok = run("screenshot matching-02-selected");
        ok = ok && run(pace.Think());
        if (!controller || controller->isGameOver) break;
        ok = ok && run(second + "\nwait 0.2");
        if (ok && !selectedShown) ok = run("screenshot matching-03-matched");
        selectedShown = true;
    }
    ok = ok && run("wait 1.5\nscreenshot matching-04-end");
    PupilOutcome outcome;
    GameObject* panel = controller ? EndPanel(*controller) : nullptr;
    if (!ok || !panel) return outcome;
    outcome.finished = true;
    if (GameObject* line = panel->Find("ScoreTexts/TextScore"))
        if (auto* text = line->GetComponent<engine::Text>()) outcome.score = text->text;
    return outcome;
}

}  // namespace ceria::app
