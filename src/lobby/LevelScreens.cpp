#include "lobby/LevelScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneLookup.h"
#include "engine/io/Settings.h"

namespace lobby {

namespace {

// Keys "<prefix><first>HighScore" ... "<prefix><last>HighScore", all at the screen's `score`.
std::vector<LevelKey> NumberedKeys(std::string_view prefix, int first, int last) {
    std::vector<LevelKey> keys;
    for (int n = first; n <= last; ++n) keys.push_back({HighScoreKey(std::string(prefix) + std::to_string(n)), {}, {}});
    return keys;
}

// A family whose first level carries no digit: "QM_GameWord", "QM_GameWord2", ...
std::vector<LevelKey> FamilyKeys(std::string_view prefix, int count) {
    // A count of 4 gives the bare prefix and then numbers 2 to 4, so four keys and a screen of
    // five levels.
    std::vector<LevelKey> keys{{HighScoreKey(prefix), {}, {}}};
    for (auto& key : NumberedKeys(prefix, 2, count)) keys.push_back(std::move(key));
    return keys;
}

std::vector<LevelKey> PathKeys() {
    return {
        {HighScoreKey("QM_Game1"), 1400, "Menukar nombor kepada perkataan"},
        {HighScoreKey("QM_GameWord"), 1500, "Tolak"},
        {HighScoreKey("QM_Game2"), 1400, "Hubungkan bulan dan nama hari yang betul"},
        {HighScoreKey("QM_GameTextText"), 1900, "Darab"},
        {HighScoreKey("QM_Game3"), 1400, "Susun nombor dari nilai terkecil ke nilai terbesar"},
        {HighScoreKey("QM_GameWord2"), 1500, "Bahagi"},
        {HighScoreKey("QM_Game4"), 1400, "Hubungkan masa sistem 12 jam dengan sistem 24 jam"},
        {HighScoreKey("QM_GameTextText2"), 2400, "Masa / Waktu"},
        {HighScoreKey("QM_Game5"), 1400, "Susun nombor dari nilai terbesar ke nilai terkecil"},
        {HighScoreKey("QM_GameWord3"), 1500, "Panjang"},
        {HighScoreKey("QM_Game6"), 1400, "Hubungkan nilai pecahan yang sama"},
        {HighScoreKey("QM_GameTextText3"), 1500, "Wang"},
        {HighScoreKey("QM_Game7"), 1400, "Susun jawapan dari nilai terkecil ke nilai terbesar"},
        {HighScoreKey("QM_GameWord4"), 1500, "Jisim"},
        {HighScoreKey("QM_Game8"), 1400, "Hubungkan nilai peratus yang sama"},
        {HighScoreKey("QM_GameTextText4"), 1800, "Isi padu cecair"},
        {HighScoreKey("QM_Game9"), 1400, "Selesaikan soalan yang diberi"},
        {HighScoreKey("QM_GameWord5"), 1500, "Perpuluhan"},
        {HighScoreKey("QM_Game10"), 1400, "Hubungkan jawapan yang betul"},
    };
}

std::vector<LevelKey> DrillKeys() {
    auto keys = NumberedKeys("QM_GameH", 1, 29);
    // The last ten drills are the fast mixed ones: they need 3000 whatever the screen's score.
    for (int n = 20; n <= 29; ++n) keys[n - 1].threshold = 3000.0f;
    return keys;
}

}  // namespace

engine::Button* LevelScreen::LevelButton(int number) const {
    // For a number below 2 this wraps to a huge index, so the return line tests the number before
    // it uses the index.
    size_t index = static_cast<size_t>(number - 2);
    return number >= 2 && index < _buttons.size() ? _buttons[index].Get() : nullptr;
}

std::string LevelScreen::LevelScene(int number) const {
    if (number == LevelCount()) return _lastScene;
    if (number < 1 || number > LevelCount()) return {};
    const std::string& key = _keys[static_cast<size_t>(number - 1)].key;
    return key.substr(0, key.size() - minigames::HIGH_SCORE_SUFFIX.size());
}

float LevelScreen::OpeningScore(int number) const {
    if (number < 2 || number > LevelCount()) return 0;
    return Threshold(_keys[static_cast<size_t>(number - 2)]);
}

float LevelScreen::Threshold(const LevelKey& key) const {
    return key.threshold.value_or(static_cast<float>(Score()));
}

void LevelScreen::Start() {
    _buttons.clear();
    for (int number = 2; number <= LevelCount(); ++number) {
        engine::GameObject* found = engine::FindByName("Button" + std::to_string(number));
        // A button that is not found still takes a slot as null; skipping it would shift every
        // later button to the wrong key.
        _buttons.emplace_back(found ? found->GetComponent<engine::Button>() : nullptr);
    }
    // The highest key that passes decides alone. If only level 3's score is high enough, i is 2
    // and buttons 2, 3 and 4 open, whatever levels 1 and 2 scored.
    for (size_t i = _keys.size(); i-- > 0;) {
        const LevelKey& key = _keys[i];
        if (engine::Settings::GetFloat(key.key, 0.0f) < Threshold(key)) continue;
        // Key i belongs to level i+1 and opens every button up to number i+2.
        for (size_t open = 0; open <= i; ++open) {
            engine::Button* button = _buttons[open].Get();
            if (!button) continue;
            button->interactable = true;
            const std::string& topic = _keys[open].topic;
            if (topic.empty()) continue;
            if (auto* label = button->Owner()->GetComponentInChildren<engine::Text>()) label->text = topic;
        }
        return;
    }
}

LevelScript::LevelScript() : LevelScreen(PathKeys(), "QM_GameTextText5") {}
LevelScriptH::LevelScriptH() : LevelScreen(DrillKeys(), "QM_GameH30") {}
LevelScriptN::LevelScriptN() : LevelScreen(NumberedKeys("QM_GameN", 1, 14), "QM_GameN15") {}
LevelScriptScrambled::LevelScriptScrambled() : LevelScreen(FamilyKeys("QM_GameWord", 4), "QM_GameWord5") {}
LevelScriptMatch::LevelScriptMatch() : LevelScreen(FamilyKeys("QM_GameTextText", 4), "QM_GameTextText5") {}

}  // namespace lobby
