// The category wheel in a small scene made here: the slices it makes from the model slice, the
// list it hands to the controller for the category under the pointer, and the switch to its own
// victory panel once enough categories were played.
#include "minigames/quiz/PLMCategorySelector.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "minigames/quiz/PLMGameController.h"
#include "support/EngineFixture.h"

namespace Pellamor {
namespace {

using engine::GameObject;

// Answers "SetQuestions" and "StartGame" like the controller, keeping what it received.
class FakeController : public engine::Component {
    ENGINE_COMPONENT(FakeController)

public:
    std::vector<Question> received;
    int starts = 0;
    void Awake() override {
        RegisterMessage("SetQuestions", [this](const std::any& value) {
            // The pointer form of any_cast gives null for a value of another type. A message with
            // the wrong payload thus leaves the received list as it was instead of throwing.
            if (auto* list = std::any_cast<std::vector<Question>>(&value)) received = *list;
        });
        RegisterMessage("StartGame", [this] { ++starts; });
    }
};

class CategorySelectorTest : public testing_support::EngineTest {
protected:
    // A wheel of `count` categories named "C0", "C1", ..., each with one question of its name.
    void Build(int count, std::function<void(PLMCategorySelector&)> configure = {}) {
        engine.Scenes().SetBuildList({{"Scenes/QM_Wheel.scene", [=, this](engine::Scene& scene) {
            GameObject* canvas = scene.CreateRoot("Canvas");
            canvas->AddComponent<engine::Canvas>();
            GameObject* wheel = Make("CategoryWheel", canvas);
            wheel->AddConfigured<engine::Animation>([](engine::Animation& a) {
                auto spin = std::make_shared<engine::AnimationClip>();
                spin->name = "Spin";
                spin->SetCurve("WheelHolder", engine::AnimatedProperty::RotationZ, {{0, 360}, {1, 0}});
                a.clip = spin;
                a.playAutomatically = false;
            });
            Make("Pointer", wheel);
            GameObject* model = Make("Category", Make("Wheel", Make("WheelHolder", wheel)));
            model->Rect().sizeDelta = {200, 200};
            Make("Slice", model)->AddComponent<engine::Image>();
            Make("Text", model)->AddComponent<engine::Text>();
            GameObject* icon = Make("Icon", model);
            icon->AddComponent<engine::Image>();
            icon->Rect().anchoredPosition = {0, 80};
            GameObject* controller = scene.CreateRoot("GameController");
            controller->SetTag("GameController");
            controller->AddComponent<FakeController>();
            std::vector<engine::Handle<Category>> categories;
            for (int i = 0; i < count; ++i) {
                auto* category = Make("C" + std::to_string(i))->AddComponent<Category>();
                category->categoryName = "C" + std::to_string(i);
                category->categoryColor = engine::Color(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1);
                category->LoadXml("<List><record><Question>" + category->categoryName +
                                  "</Question><Answers><Answer a='true'>1</Answer><Answer a='false'>2</Answer>"
                                  "</Answers></record></List>");
                categories.emplace_back(category);
            }
            selector = Make("Selector", canvas)->AddConfigured<PLMCategorySelector>([&](PLMCategorySelector& s) {
                s.categories = categories;
                s.randomize = false;
                if (configure) configure(s);
            });
        }}});
        engine.Scenes().LoadSceneNow("QM_Wheel");
        fake = engine.Scenes().GetActiveScene()->Find("GameController")->GetComponent<FakeController>();
        Frames(2);
    }

    PLMCategorySelector* selector = nullptr;
    FakeController* fake = nullptr;
};

TEST_F(CategorySelectorTest, ThreeCategoriesMakeThreeTurnedSlicesAndHandOverTheFirstList) {
    Build(3);
    // Three categories share the circle: 360 / 3 gives slices of 120 degrees, each filling a third
    // of its image.
    EXPECT_FLOAT_EQ(selector->sliceAngle, 120);
    EXPECT_FLOAT_EQ(selector->sliceSize, 1.0f / 3);
    GameObject* model = selector->categoryObject.Get();
    ASSERT_NE(model, nullptr);
    // The model serves as a pattern only and stays hidden; the visible slices are separate objects
    // placed beside it under the same parent.
    EXPECT_FALSE(model->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        Category* category = selector->categories[static_cast<size_t>(i)].Get();
        GameObject* slice = category->categoryObject.Get();
        ASSERT_NE(slice, nullptr) << i;
        EXPECT_TRUE(slice->ActiveSelf());
        EXPECT_EQ(slice->Parent(), model->Parent());
        EXPECT_FLOAT_EQ(slice->Rect().RotationZ(), 120.0f * static_cast<float>(i));
        auto* image = slice->Find("Slice")->GetComponent<engine::Image>();
        EXPECT_EQ(image->color, category->categoryColor);
        EXPECT_FLOAT_EQ(image->fillAmount, 1.0f / 3);
        EXPECT_EQ(slice->Find("Text")->GetComponent<engine::Text>()->text, category->categoryName);
        // The icon is turned half a slice about the wheel's centre: from straight up to 60 degrees
        // further on, counter-clockwise (and turned with the spinning holder).
        engine::Vec3 icon = slice->Find("Icon")->Rect().Position();
        const engine::Vec3 centre = selector->categoryWheelObject->Rect().Position();
        const float angle = std::atan2(icon.y - centre.y, icon.x - centre.x) * 180 / std::numbers::pi_v<float>;
        const float spun = selector->categoryWheelObject->Find("WheelHolder")->Rect().RotationZ();
        // The remainder brings the difference into -180 to 180, so full turns do not count. For
        // the third slice with the holder at 0 the expected angle is 90 + 60 + 240 = 390, while
        // atan2 reports 30; the difference of -360 becomes 0.
        EXPECT_NEAR(std::remainder(angle - (90 + 60 + 120.0f * static_cast<float>(i) + spun), 360.0f), 0, 0.01f) << i;
    }
    ASSERT_EQ(fake->received.size(), 1u);
    EXPECT_EQ(fake->received[0].question, "C0");
    EXPECT_TRUE(selector->categoryWheelObject->GetComponent<engine::Animation>()->IsPlaying());
}

TEST_F(CategorySelectorTest, StartGameMovesOnAndTheLastCategoryEndsOnTheWheelsVictory) {
    GameObject* finalPanel = nullptr;
    auto win = std::make_shared<engine::AudioClip>();
    Build(4, [&](PLMCategorySelector& s) {
        finalPanel = GameObject::Create("FinalVictory");
        s.victoryCanvas = finalPanel;
        s.soundVictory = win;
    });
    // The real controller beside the fake, to receive the victory panel.
    auto* quiz = fake->Owner()->AddConfigured<PLMGameController>([](PLMGameController& c) {
        c.startCanvas = GameObject::Create("Start");
    });
    GameObject* wheel = selector->categoryWheelObject->Find("WheelHolder/Wheel");
    for (int game = 1; game <= 3; ++game) {
        // Taken before StartGame, which moves currentCategory on. In each round game - 1 is the
        // index being played and game is the one that follows.
        Category* played = selector->categories[static_cast<size_t>(game - 1)].Get();
        selector->StartGame();
        EXPECT_EQ(fake->starts, game);
        EXPECT_TRUE(played->alreadyUsed);
        EXPECT_FALSE(played->categoryObject->ActiveSelf()) << "a played slice is hidden";
        EXPECT_EQ(selector->currentCategory, game);
        // Comparing the two conditions catches a switch that comes too early as well as one that
        // is missing. With four categories it is due at the third start, when the last category is
        // next in line.
        EXPECT_EQ(quiz->victoryCanvas.Get() == finalPanel, game == 3) << game;
        // Shown again, the wheel turns the next slice under the pointer and hands over its list.
        selector->Owner()->SetActive(false);
        selector->Owner()->SetActive(true);
        // Four slices are 90 degrees apart, and the wheel turns backwards to meet the pointer:
        // -90, -180, then -270. The angle is expected with its sign, not brought into 0 to 360.
        EXPECT_FLOAT_EQ(wheel->Rect().RotationZ(), -90.0f * static_cast<float>(game));
        ASSERT_EQ(fake->received.size(), 1u);
        EXPECT_EQ(fake->received[0].question, "C" + std::to_string(game));
    }
    EXPECT_EQ(quiz->soundVictory, win);
}

TEST_F(CategorySelectorTest, ACategoryPlaysWhatTheReviewTakesWithItsDefaultsAndNothingOfAFaultyList) {
    GameObject* go = GameObject::Create("Category");
    auto* category = go->AddComponent<Category>();
    const std::string good = "<record><Question>a</Question><Answers><Answer a='true'>1</Answer>"
                             "<Answer a='false'>2</Answer></Answers></record>";
    category->LoadXml("<L>" + good + "<record><Question>b</Question></record></L>", {.time = 7, .bonus = 3});
    ASSERT_EQ(category->questions.size(), 1u);
    EXPECT_EQ(category->questions[0].question, "a");
    EXPECT_EQ(category->questions[0].time, 7);
    EXPECT_EQ(category->questions[0].bonus, 3);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "record 2 (line 1) is left out: it has no answer list"));

    category->LoadXml("<L>" + good + "<record><Bonus>x</Bonus></record></L>");
    EXPECT_TRUE(category->questions.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Bonus is not a whole number: 'x' (line 1)"));
}

}  // namespace
}  // namespace Pellamor
