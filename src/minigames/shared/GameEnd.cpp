#include "minigames/shared/GameEnd.h"

#include "engine/core/Format.h"
#include "engine/ui/Ui.h"
#include "minigames/shared/Interstitial.h"

namespace minigames {

namespace {

engine::Text* LabelAt(const engine::GameObject& panel, std::string_view path) {
    engine::GameObject* found = panel.Find(path);
    return found ? found->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void GameEnd::Decide(float score, float& highScore) {
    _decided = true;
    _store.Offer(score, highScore);
}

const char* GameEnd::Title(Ending ending) { return ending == Ending::Victory ? "Tahniah" : "Tamat"; }

void GameEnd::SetTitle(engine::GameObject& panel, const char* title) {
    if (engine::Text* label = LabelAt(panel, "TextTitle")) label->text = title;
}

bool GameEnd::FillScoreLines(engine::GameObject& panel, float score, float& highScore,
                             bool bothLinesRequired) const {
    engine::Text* scoreLine = LabelAt(panel, "ScoreTexts/TextScore");
    engine::Text* highScoreLine = LabelAt(panel, "ScoreTexts/TextHighScore");
    if (bothLinesRequired && !(scoreLine && highScoreLine)) return false;
    if (scoreLine) scoreLine->text = "Skor " + engine::ToText(score);
    _store.Offer(score, highScore);
    if (highScoreLine) highScoreLine->text = "Skor Tertinggi " + engine::ToText(highScore);
    return true;
}

void GameEnd::ShowPanel(engine::GameObject& panel, Ending ending, float score, float& highScore,
                        const engine::InterstitialAdRef& interstitial) const {
    ShowInterstitial(interstitial);
    SetTitle(panel, Title(ending));
    panel.SetActive(true);
    FillScoreLines(panel, score, highScore, ending == Ending::Victory);
}

}  // namespace minigames
