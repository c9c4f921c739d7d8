/*
 * Checks three small widgets: an icon that takes its sprite from a resource id, a text that shows
 * a resource's amount, and a text and icon laid out as a pair. The first two read the resource
 * service that StartResources creates, so the order of that call and the widget's creation decides
 * what they find. The amount text also listens to the service's updates while enabled. The pair
 * needs no service and is laid out directly when its text is set.
 */
#include "menus/Widgets.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "menus/MenusTestSupport.h"

namespace morvik::menus {
namespace {

class WidgetsTest : public testing_support::MenusTest {
protected:
    engine::Image* MakeIcon(const std::string& id, SpriteRef designed) {
        engine::GameObject* object = Make("Icon", canvas);
        auto* image = object->AddComponent<engine::Image>();
        image->sprite = designed;
        object->AddConfigured<ImageResourceIcon>([&](ImageResourceIcon& i) { i._resourceId = id; });
        return image;
    }

    TextResourceValue* MakeValue(const std::string& id, const std::string& format,
                                 bool updateFromEvent = true) {
        engine::GameObject* object = Make("Value", canvas);
        // The label is kept in the fixture so that tests can read it; a second call would replace
        // it with the newer one.
        label = object->AddComponent<engine::Text>();
        return object->AddConfigured<TextResourceValue>([&](TextResourceValue& t) {
            t._resourceId = id;
            t._format = format;
            t._updateFromEvent = updateFromEvent;
        });
    }

    SpriteRef designed = std::make_shared<engine::Sprite>(engine::Sprite{"designed.svg", {8, 8}});
    engine::Text* label = nullptr;
};

TEST_F(WidgetsTest, ResourceIconShowsTheResourceSpriteAtItsFirstFrame) {
    StartResources();
    engine::Image* image = MakeIcon("coin", designed);
    EXPECT_EQ(image->sprite, designed);  // not before its first frame
    Frames(1);
    EXPECT_EQ(image->sprite, coinSprite);
    EXPECT_TRUE(image->preserveAspect);

    // Only the first sprite waits for a frame. Init on a running icon changes the sprite within
    // the call.
    image->Owner()->GetComponent<ImageResourceIcon>()->Init("spin");
    EXPECT_EQ(image->sprite, spinSprite);
}

TEST_F(WidgetsTest, ResourceIconKeepsItsDesignedSpriteWithoutIdOrService) {
    engine::Image* early = MakeIcon("coin", designed);  // no service yet
    Frames(1);
    EXPECT_EQ(early->sprite, designed);

    StartResources();
    // The service exists by now, so it is the empty id alone that keeps the designed sprite.
    engine::Image* noId = MakeIcon("", designed);
    Frames(1);
    EXPECT_EQ(noId->sprite, designed);
    // Once the service exists, Init finds it.
    early->Owner()->GetComponent<ImageResourceIcon>()->Init("coin");
    EXPECT_EQ(early->sprite, coinSprite);
}

struct ValueCase {
    const char* format;
    double value;
    const char* text;
};

class TextResourceValueCases : public WidgetsTest,
                               public ::testing::WithParamInterface<ValueCase> {};

TEST_P(TextResourceValueCases, WritesTheValueThroughItsFormat) {
    StartResources();
    TextResourceValue* value = MakeValue("coin", GetParam().format);
    // The value goes straight to the label, with no frame and no change to the resource in
    // between.
    value->SetValue(GetParam().value);
    EXPECT_EQ(label->text, GetParam().text);
}

// An empty format writes the plain number, and whole values get no decimals, so 50 gives "50".
// Each {0} in the format is replaced, so "{0} / {0}" with -1.25 shows the number twice, sign
// included.
INSTANTIATE_TEST_SUITE_P(Formats, TextResourceValueCases,
                         ::testing::Values(ValueCase{"{0}", 2.5, "2.5"}, ValueCase{"", 2.5, "2.5"},
                                           ValueCase{"", 50, "50"}, ValueCase{"x{0}", 3, "x3"},
                                           ValueCase{"{0} / {0}", -1.25, "-1.25 / -1.25"}));

TEST_F(WidgetsTest, ResourceValueFollowsItsOwnResourceOnly) {
    StartResources(7);
    MakeValue("coin", "");
    EXPECT_EQ(label->text, "7");  // refreshed when enabled
    // The amount goes from 7 to 12 and the label follows without a frame. The update for "spin"
    // below must not put 3 into it.
    resources->ChangeResource("coin", 5);
    EXPECT_EQ(label->text, "12");
    resources->SetResource("spin", 3, true);
    EXPECT_EQ(label->text, "12");
    // An update of its id that left the value alone still reads the service's value.
    label->text = "stale";
    resources->SetResource("coin", 12, true);
    EXPECT_EQ(label->text, "12");
}

TEST_F(WidgetsTest, ResourceValueListensOnlyWhileEnabled) {
    StartResources(1);
    TextResourceValue* value = MakeValue("coin", "");
    // While disabled the text misses the change from 1 to 2, and enabling it reads the amount
    // again. Deactivating the owner has the same effect: the amount becomes 3, but the label stays
    // at 2.
    value->SetEnabled(false);
    resources->ChangeResource("coin", 1);
    EXPECT_EQ(label->text, "1");
    value->SetEnabled(true);
    EXPECT_EQ(label->text, "2");
    value->Owner()->SetActive(false);
    resources->ChangeResource("coin", 1);
    EXPECT_EQ(label->text, "2");
}

TEST_F(WidgetsTest, ResourceValueWithoutEventsChangesOnlyWhenToldOrEnabledAgain) {
    StartResources(1);
    TextResourceValue* value = MakeValue("coin", "", /*updateFromEvent=*/false);
    // The amount is now 5 but the label still says 1 until Refresh reads it. The later step to 6
    // is picked up by activating the owner again, and Init reads the new id at once.
    resources->ChangeResource("coin", 4);
    EXPECT_EQ(label->text, "1");
    value->Refresh();
    EXPECT_EQ(label->text, "5");
    resources->ChangeResource("coin", 1);
    value->Owner()->SetActive(false);
    value->Owner()->SetActive(true);
    EXPECT_EQ(label->text, "6");
    value->Init("spin");
    EXPECT_EQ(label->text, "0");
}

TEST_F(WidgetsTest, ResourceValueLeavesTheServiceWhenDestroyed) {
    StartResources(1);
    TextResourceValue* value = MakeValue("coin", "");
    engine::GameObject::Destroy(value->Owner());
    // Destroy is given a frame to take effect before the service sends its next update.
    Frames(1);
    resources->ChangeResource("coin", 1);  // would reach a destroyed label if still listening
    EXPECT_EQ(resources->OnUserUpdate.Count(), 0u);
}

// One layout to try. The pivot varies because a position refers to the pivot and not to the
// centre, so a layout that ignores it would be off by up to half the icon's width.
struct IconLayoutCase {
    bool textFirst;
    float iconPivotX;
};

class TextWithIconCases : public WidgetsTest,
                          public ::testing::WithParamInterface<IconLayoutCase> {};

// The pair is centred on the object's origin with the gap between; the object takes their width.
TEST_P(TextWithIconCases, CentresTextAndIconWithTheGapBetween) {
    engine::GameObject* root = Make("Pair", canvas);
    // The width of 500 must be replaced by that of the pair, while the height of 80 must survive.
    // The children start far apart at 300 and -300, so the checks pass only if both are really
    // moved.
    root->Rect().sizeDelta = {500, 80};
    engine::GameObject* iconObject = Make("Icon", root);
    auto* icon = iconObject->AddComponent<engine::Image>();
    iconObject->Rect().sizeDelta = {40, 40};
    iconObject->Rect().pivot = {GetParam().iconPivotX, 0.5f};
    iconObject->Rect().anchoredPosition = {300, 7};
    engine::GameObject* textObject = Make("Text", root);
    auto* text = textObject->AddComponent<engine::Text>();
    text->fontSize = 20;
    textObject->Rect().anchoredPosition = {-300, -3};
    auto* pair = root->AddConfigured<TextWithIcon>([&](TextWithIcon& t) {
        t._icon = icon;
        t._text = text;
        t._needCentered = true;
        t._space = 10;
        t._textFirst = GetParam().textFirst;
    });

    // No frame follows: SetText has to measure the text, resize the objects and place both
    // children before it returns.
    pair->SetText("Ganjaran");
    EXPECT_EQ(text->text, "Ganjaran");
    float textWidth = text->PreferredWidth();
    ASSERT_GT(textWidth, 0);
    EXPECT_FLOAT_EQ(textObject->Rect().Size().x, textWidth);
    EXPECT_FLOAT_EQ(textObject->Rect().Size().y, text->PreferredHeight());
    float total = 40 + 10 + textWidth;
    EXPECT_FLOAT_EQ(root->Rect().Size().x, total);
    EXPECT_FLOAT_EQ(root->Rect().Size().y, 80);

    // Gives the middle of an object in its parent's space. LocalPosition is where the pivot lies,
    // so with a pivot of 0 and a width of 40 the middle is 20 further right.
    auto centreX = [](engine::GameObject* o) {
        return o->Rect().LocalPosition().x + (0.5f - o->Rect().pivot.x) * o->Rect().Size().x;
    };
    float textCentre = centreX(textObject);
    float iconCentre = centreX(iconObject);
    // The outer edges depend on which child comes first. The icon is 40 wide, hence 20 from its
    // middle to its edge.
    float left = GetParam().textFirst ? textCentre - textWidth / 2 : iconCentre - 20;
    float right = GetParam().textFirst ? iconCentre + 20 : textCentre + textWidth / 2;
    EXPECT_NEAR(left, -total / 2, 1e-3);
    EXPECT_NEAR(right, total / 2, 1e-3);
    // Half the icon, the gap of 10 and half the text lie between the two middles; this would fail
    // if the gap were lost, even with the right total width.
    EXPECT_NEAR(std::abs(iconCentre - textCentre), 20 + 10 + textWidth / 2, 1e-3);
    EXPECT_EQ(GetParam().textFirst, textCentre < iconCentre);
    // Vertical places stay as designed.
    EXPECT_FLOAT_EQ(iconObject->Rect().anchoredPosition.y, 7);
    EXPECT_FLOAT_EQ(textObject->Rect().anchoredPosition.y, -3);
}

INSTANTIATE_TEST_SUITE_P(Orders, TextWithIconCases,
                         ::testing::Values(IconLayoutCase{true, 0.5f}, IconLayoutCase{false, 0.5f},
                                           IconLayoutCase{true, 0.0f},
                                           IconLayoutCase{false, 1.0f}));

TEST_F(WidgetsTest, TextWithIconWithoutCentringOnlySetsTheText) {
    engine::GameObject* root = Make("Pair", canvas);
    engine::GameObject* textObject = Make("Text", root);
    auto* text = textObject->AddComponent<engine::Text>();
    textObject->Rect().sizeDelta = {300, 60};
    textObject->Rect().anchoredPosition = {12, 0};
    // Neither an icon nor centring is set, so SetText may change the text but not the designed
    // size and place, and SetIcon must cope with the missing image.
    auto* pair = root->AddConfigured<TextWithIcon>([&](TextWithIcon& t) { t._text = text; });
    pair->SetIcon(coinSprite);  // no icon set: nothing to change
    pair->SetText("Hai");
    EXPECT_EQ(text->text, "Hai");
    EXPECT_FLOAT_EQ(textObject->Rect().Size().x, 300);
    EXPECT_FLOAT_EQ(textObject->Rect().anchoredPosition.x, 12);
}

}  // namespace
}  // namespace morvik::menus
