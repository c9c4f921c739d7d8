/*
 * Builds a wheel of category slices and feeds the quiz controller one category's questions at a
 * time. Start resolves the scene objects, shuffles and builds the slices before the first
 * SetCategory, which needs the slice angle and the final order. SetCategory and StartGame share
 * currentCategory: the first shows that category and hands over its questions, the second starts
 * the game on them and moves the index on, so a category has to be shown before it is started.
 */
#include "minigames/quiz/PLMCategorySelector.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Animation.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "minigames/quiz/PLMGameController.h"
#include "minigames/quiz/PLMSupport.h"
#include "engine/core/SceneLookup.h"

namespace Pellamor {

using engine::GameObject;

namespace {

// The sum of the rotations up the parent chain: the element's turn on the screen.
float WorldRotation(const GameObject& go) {
    float degrees = 0;
    for (const GameObject* at = &go; at; at = at->Parent()) degrees += at->Rect().RotationZ();
    return degrees;
}

// Turns `go` about the screen point `centre` by `degrees` (counter-clockwise), moving and
// rotating it.
void TurnAbout(GameObject& go, engine::Vec2 centre, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const engine::Vec3 at = go.Rect().Position();
    const engine::Vec2 d{at.x - centre.x, at.y - centre.y};
    // A plain 2D rotation of the offset from the centre: at 90 degrees an offset of (1, 0) becomes
    // (0, 1). Depth is kept.
    go.Rect().SetPosition({centre.x + c * d.x - s * d.y, centre.y + s * d.x + c * d.y, at.z});
    go.Rect().SetRotationZ(go.Rect().RotationZ() + degrees);
}

}  // namespace

std::vector<engine::Handle<Category>>& PLMCategorySelector::ShuffleCategories(
    std::vector<engine::Handle<Category>>& list) {
    return Shuffle(list);
}

Category* PLMCategorySelector::CategoryAt(int index) const {
    // Gives null for an index past either end as well as for an empty handle, so callers need one
    // check.
    if (index < 0 || index >= static_cast<int>(categories.size())) return nullptr;
    return categories[static_cast<size_t>(index)].Get();
}

void PLMCategorySelector::Start() {
    thisTransform = Owner();
    // Comes before MakeSlices, which places slice i for categories[i]; a later shuffle would part
    // the slices from the list order.
    if (randomize) ShuffleCategories(categories);
    categoryWheelObject = engine::FindByName("CategoryWheel");
    if (GameObject* model = engine::FindByName("CategoryWheel/WheelHolder/Wheel/Category")) categoryObject = model;
    gameController = engine::FindWithTag(GAME_CONTROLLER_TAG);
    if (GameObject* pointer = engine::FindByName("CategoryWheel/Pointer")) wheelPointer = pointer;
    GameObject* wheel = categoryWheelObject.Get();
    GameObject* model = categoryObject.Get();
    // The check for an empty list also guards MakeSlices, which divides by the number of
    // categories.
    if (wheel && model && !categories.empty()) MakeSlices(*wheel, *model);
    SetCategory(currentCategory);
}

void PLMCategorySelector::MakeSlices(GameObject& wheel, GameObject& model) {
    const int count = static_cast<int>(categories.size());
    // Eight categories give a fill of 0.125 and an angle of 45 degrees.
    sliceSize = 1.0f / static_cast<float>(count);
    sliceAngle = static_cast<float>(360 / count);
    GameObject* turning = wheel.Find("WheelHolder/Wheel");
    const engine::Vec3 centre = wheel.Rect().Position();
    for (int i = 0; i < count; ++i) {
        Category* category = CategoryAt(i);
        if (!category || !turning) continue;
        GameObject* slice = model.Copy(turning);
        slice->Rect().SetSize(model.Rect().Size());
        slice->Rect().SetPosition(model.Rect().Position());
        slice->Rect().localScale = model.Rect().localScale;
        // Takes off the turn inherited from the parents, so the slice's turn on the screen is i
        // slice angles: at 45 degrees a slice, with the wheel standing at 10, slice 2 gets 80.
        slice->Rect().SetRotationZ(sliceAngle * static_cast<float>(i) - WorldRotation(*turning));
        if (GameObject* part = slice->Find("Slice")) {
            if (auto* image = part->GetComponent<engine::Image>()) {
                image->color = category->categoryColor;
                image->fillAmount = sliceSize;
            }
        }
        if (GameObject* part = slice->Find("Text")) {
            if (auto* label = part->GetComponent<engine::Text>()) label->text = category->categoryName;
        }
        // Remembered so that StartGame can hide the slice once its category is played.
        category->categoryObject = slice;
        if (GameObject* part = slice->Find("Icon")) {
            if (auto* icon = part->GetComponent<engine::Image>()) icon->sprite = category->categoryIcon;
            TurnAbout(*part, {centre.x, centre.y}, sliceAngle * 0.5f);
        }
    }
    model.SetActive(false);
}

void PLMCategorySelector::OnEnable() { SetCategory(currentCategory); }

void PLMCategorySelector::SetCategory(int setValue) {
    GameObject* wheel = categoryWheelObject.Get();
    // Also ends a call from OnEnable that comes before the wheel has been found.
    if (!wheel) return;
    // Turning the wheel back by the slice's own angle brings that slice to zero: slice 2 of eight
    // stands at 90 degrees, so the wheel goes to -90.
    if (GameObject* turning = wheel->Find("WheelHolder/Wheel"))
        turning->Rect().SetRotationZ(-(sliceAngle * static_cast<float>(currentCategory)));
    if (auto* spin = wheel->GetComponent<engine::Animation>(); spin && spin->clip) spin->Play();
    Category* category = CategoryAt(setValue);
    if (!category) {
        // Past the last category (the wheel shown again after every one was played) there is
        // no list to hand over; the controller keeps the one it has.
        engine::Log::ErrorFormat("The category wheel has no category {0}", setValue);
        return;
    }
    if (GameObject* controller = gameController.Get())
        controller->SendMessage("SetQuestions", category->questions);
    else
        engine::Log::Error("The category wheel found no object tagged GameController");
}

void PLMCategorySelector::StartGame() {
    GameObject* controller = gameController.Get();
    if (!controller) {
        engine::Log::Error("The category wheel found no object tagged GameController");
        return;
    }
    controller->SendMessage("StartGame");
    if (Category* category = CategoryAt(currentCategory)) {
        if (GameObject* slice = category->categoryObject.Get()) slice->SetActive(false);
        category->alreadyUsed = true;
    }
    currentCategory += 1;
    // currentCategory has already moved on here, so with a value of 3 the third game gets the
    // wheel's panel and sound. The controller reads both when a game ends, so setting them after
    // the start message is in time.
    if (currentCategory >= categoriesToVictory) {
        if (auto* quiz = controller->GetComponent<PLMGameController>()) {
            quiz->victoryCanvas = victoryCanvas;
            quiz->soundVictory = soundVictory;
        }
    }
}

}  // namespace Pellamor
