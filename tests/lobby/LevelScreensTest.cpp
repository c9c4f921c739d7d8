/*
 * Builds small screens of numbered buttons, stores high scores in the settings and checks which
 * buttons the lobby's level screens open, what they write on them and which scene and score they
 * report for each. ScreenScene makes the objects, a few frames let the screen component read the
 * settings, and the tests then inspect the buttons. Settings are shared by the whole process, so
 * the tests that depend on absent keys clear them first, and scores must be stored before the
 * first frame runs.
 */
#include "lobby/LevelScreens.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/ui/Ui.h"
#include "lobby/HighScore.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

// A screen object with Button1 ... ButtonN, every button but the first locked, each with a label.
template <typename Screen>
struct ScreenScene {
    engine::GameObject* root = nullptr;
    Screen* screen = nullptr;
    std::vector<engine::Button*> buttons;  // buttons[k-1] is ButtonK

    // The screen component is added last, when its buttons already exist below the root. Nothing
    // is opened until a frame runs, so a test can still change buttons or settings after
    // construction.
    explicit ScreenScene(int levels) {
        root = engine::GameObject::Create("Screen");
        for (int k = 1; k <= levels; ++k) {
            auto* go = engine::GameObject::Create("Button" + std::to_string(k), root);
            auto* button = go->AddComponent<engine::Button>();
            button->interactable = k == 1;
            engine::GameObject::Create("Label", go)->AddComponent<engine::Text>()->text = std::to_string(k);
            buttons.push_back(button);
        }
        screen = root->AddComponent<Screen>();
    }

    // Turns zero-based positions into button numbers, in ascending order, so the result compares
    // directly with a list such as {1, 2, 4}.
    std::vector<int> OpenButtons() const {
        std::vector<int> open;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->interactable) open.push_back(static_cast<int>(i) + 1);
        return open;
    }
    // Numbers start at 1 as in the button names; there is no range check, so k must lie between 1
    // and the number of levels built.
    std::string Label(int k) const { return buttons[k - 1]->Owner()->GetComponentInChildren<engine::Text>()->text; }
};

// Both ends are included: Range(1, 4) gives 1, 2, 3, 4. A last below first gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int k = first; k <= last; ++k) out.push_back(k);
    return out;
}

// Stands for the screen class in a test parameter, since a type cannot be stored in UnlockCase;
// the switch in the test turns it back into the template argument.
enum class Kind { Path, H, N, Scrambled, Match };

// One row of the table: the scores to store under their full settings keys, and the exact list of
// buttons expected to be open afterwards. A key left out of the map stays absent, which is not the
// same as a stored 0.
struct UnlockCase {
    const char* name;
    Kind kind;
    std::map<std::string, float> stored;
    std::vector<int> open;
};

class LevelScreensTest : public EngineTest, public testing::WithParamInterface<UnlockCase> {
protected:
    // A passing score left by another test would open extra buttons, so each case begins without
    // stored keys.
    void SetUp() override { engine::Settings::DeleteAll(); }

    // The level count must match the buttons the chosen screen knows, since the scene is built
    // with exactly that many. The caller has to store the scores beforehand, as the single frame
    // is when the screen reads them.
    template <typename Screen>
    std::vector<int> Run(int levels) {
        ScreenScene<Screen> scene(levels);
        Frames(1);
        return scene.OpenButtons();
    }
};

TEST_P(LevelScreensTest, OpensButtonsFromTheHighestPassingKey) {
    const UnlockCase& c = GetParam();
    for (const auto& [key, value] : c.stored) engine::Settings::SetFloat(key, value);
    std::vector<int> open;
    switch (c.kind) {
        case Kind::Path: open = Run<lobby::LevelScript>(20); break;
        case Kind::H: open = Run<lobby::LevelScriptH>(30); break;
        case Kind::N: open = Run<lobby::LevelScriptN>(15); break;
        case Kind::Scrambled: open = Run<lobby::LevelScriptScrambled>(5); break;
        case Kind::Match: open = Run<lobby::LevelScriptMatch>(5); break;
    }
    EXPECT_EQ(open, c.open);
}

// A score passes when it reaches its threshold, so 1400 opens button 2 and 1399.9 does not. The
// highest passing key decides alone: N3 at 1000 opens 1 to 4 although N1 holds 0. Thresholds
// belong to the screen as well as the key, so 2000 on the second text pair passes on Match and
// fails on the path. On H, 2500 misses the 3000 of H20, the search falls back to H19 at 1000, and
// buttons 1 to 20 open.
INSTANTIATE_TEST_SUITE_P(
    StoredScores, LevelScreensTest,
    testing::Values(
        UnlockCase{"NoKeysPath", Kind::Path, {}, {1}},
        UnlockCase{"NoKeysH", Kind::H, {}, {1}},
        UnlockCase{"NoKeysN", Kind::N, {}, {1}},
        UnlockCase{"NoKeysScrambled", Kind::Scrambled, {}, {1}},
        UnlockCase{"NoKeysMatch", Kind::Match, {}, {1}},
        UnlockCase{"FirstKeyExactlyAtThreshold", Kind::Path, {{"QM_Game1HighScore", 1400}}, {1, 2}},
        UnlockCase{"FirstKeyJustBelow", Kind::Path, {{"QM_Game1HighScore", 1399.9f}}, {1}},
        UnlockCase{"LaterKeyOpensEveryEarlierButton", Kind::Path, {{"QM_Game5HighScore", 1400}}, Range(1, 10)},
        UnlockCase{"LastPathKey", Kind::Path, {{"QM_Game10HighScore", 5000}}, Range(1, 20)},
        UnlockCase{"TextPairNeeds2400OnThePath", Kind::Path, {{"QM_GameTextText2HighScore", 2000}}, {1}},
        UnlockCase{"TextPairNeeds2000OnMatch", Kind::Match, {{"QM_GameTextText2HighScore", 2000}}, {1, 2, 3}},
        UnlockCase{"WordKeyNeeds1000OnScrambled", Kind::Scrambled, {{"QM_GameWord2HighScore", 1000}}, {1, 2, 3}},
        UnlockCase{"WordKeyBelow1500OnThePath", Kind::Path, {{"QM_GameWord2HighScore", 1000}}, {1}},
        UnlockCase{"FifthWordKeyIsNotReadByScrambled", Kind::Scrambled, {{"QM_GameWord5HighScore", 9000}}, {1}},
        UnlockCase{"LowerKeyIgnoredOnceAHigherPasses", Kind::N,
                   {{"QM_GameN1HighScore", 0}, {"QM_GameN3HighScore", 1000}}, Range(1, 4)},
        UnlockCase{"LastNKey", Kind::N, {{"QM_GameN14HighScore", 1000}}, Range(1, 15)},
        UnlockCase{"H20FailsItsFixed3000AndH19Passes", Kind::H,
                   {{"QM_GameH20HighScore", 2500}, {"QM_GameH19HighScore", 1000}}, Range(1, 20)},
        UnlockCase{"H29AtThreeThousandOpensAll", Kind::H, {{"QM_GameH29HighScore", 3000}}, Range(1, 30)},
        UnlockCase{"H1AtScore", Kind::H, {{"QM_GameH1HighScore", 1000}}, {1, 2}}),
    [](const testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST_F(EngineTest, PathWritesTopicsOnOpenedButtonsOnly) {
    engine::Settings::DeleteAll();
    engine::Settings::SetFloat("QM_Game5HighScore", 1400);
    ScreenScene<lobby::LevelScript> scene(20);
    Frames(1);
    // Button 1 was open from the start and keeps its text. The score on Game5 opens up to button
    // 10, so the topics run from 2 to 10.
    EXPECT_EQ(scene.Label(1), "1");
    EXPECT_EQ(scene.Label(2), "Menukar nombor kepada perkataan");
    EXPECT_EQ(scene.Label(9), "Masa / Waktu");
    EXPECT_EQ(scene.Label(10), "Susun nombor dari nilai terbesar ke nilai terkecil");
    EXPECT_EQ(scene.Label(11), "11");  // locked buttons keep the scene's text
}

TEST_F(EngineTest, NoPassingKeyChangesNoLabel) {
    engine::Settings::DeleteAll();
    ScreenScene<lobby::LevelScript> scene(20);
    Frames(1);
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(scene.Label(k), std::to_string(k));
}

TEST_F(EngineTest, ScreensNeverCloseAButtonAndSkipInactiveCopies) {
    engine::Settings::DeleteAll();
    // An inactive screen with the same button names must not be the one the active screen finds.
    auto* hidden = engine::GameObject::Create("Hidden");
    // Shares its name with the real second button, so a search by name alone could return this one
    // and leave the visible button locked.
    engine::GameObject::Create("Button2", hidden)->AddComponent<engine::Button>()->interactable = false;
    hidden->SetActive(false);
    ScreenScene<lobby::LevelScriptMatch> scene(5);
    scene.buttons[3]->interactable = true;  // opened by the scene itself
    engine::Settings::SetFloat("QM_GameTextTextHighScore", 2000);
    Frames(1);
    // The first text pair at 2000 opens button 2. Button 4 stays open although no score reaches
    // it, and 3 stays locked, so the screen opens buttons without resetting the others.
    EXPECT_EQ(scene.OpenButtons(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(scene.screen->LevelButton(2), scene.buttons[1]);
}

TEST_F(EngineTest, HighScoreShowsTheVerticalLevelsBest) {
    struct Case {
        std::optional<float> stored;
        const char* shown;
    };
    // A missing key shows as 0, a whole number has no decimal point, and a fraction keeps its
    // digits.
    for (const Case& c : {Case{std::nullopt, "0"}, Case{1250.0f, "1250"}, Case{87.5f, "87.5"}}) {
        engine::Settings::DeleteAll();
        if (c.stored) engine::Settings::SetFloat("QM_GameVerticalHighScore", *c.stored);
        auto* label = Make("HighScore")->AddComponent<engine::Text>();
        label->Owner()->AddComponent<lobby::HighScore>();
        Frames(1);
        EXPECT_EQ(label->text, c.shown);
        // The label is destroyed and a frame run, so the next case starts with a new component
        // that reads the settings again.
        engine::GameObject::Destroy(label->Owner());
        Frames(1);
    }
}

}  // namespace

namespace {

// The scene behind each button and the score that opens it, as the lobby's buttons show them.
TEST_F(EngineTest, ScreensNameTheSceneBehindEachButtonAndTheScoreThatOpensIt) {
    auto* go = Make("Screens");
    const lobby::LevelScreen* path = go->AddComponent<lobby::LevelScript>();
    const lobby::LevelScreen* h = go->AddComponent<lobby::LevelScriptH>();
    const lobby::LevelScreen* words = go->AddComponent<lobby::LevelScriptScrambled>();
    const lobby::LevelScreen* pairs = go->AddComponent<lobby::LevelScriptMatch>();
    struct Case {
        const lobby::LevelScreen* screen;
        int number;
        std::string scene;
        float opening;
    };
    // The opening score is what the level before the button must reach, not the button's own
    // level: on H, button 20 needs 1000 from H19 while button 21 needs 3000 from H20. Button 1 has
    // nothing before it and reports 0. Numbers outside the screen, such as 0 or 21 on the path,
    // give an empty scene and 0 instead of failing.
    for (const Case& c : {Case{path, 1, "QM_Game1", 0}, Case{path, 2, "QM_GameWord", 1400},
                          Case{path, 9, "QM_Game5", 2400}, Case{path, 20, "QM_GameTextText5", 1400},
                          Case{path, 21, "", 0}, Case{h, 20, "QM_GameH20", 1000},
                          Case{h, 21, "QM_GameH21", 3000}, Case{h, 30, "QM_GameH30", 3000},
                          Case{words, 5, "QM_GameWord5", 1000}, Case{pairs, 2, "QM_GameTextText2", 2000},
                          Case{pairs, 0, "", 0}}) {
        SCOPED_TRACE(c.scene + " " + std::to_string(c.number));
        EXPECT_EQ(c.screen->LevelScene(c.number), c.scene);
        EXPECT_EQ(c.screen->OpeningScore(c.number), c.opening);
    }
}

}  // namespace
