// The quiz's category wheel. At its first frame it (optionally) shuffles its categories, makes
// one slice per category from the model slice "CategoryWheel/WheelHolder/Wheel/Category" (each
// turned a whole share of the circle further, coloured, filled to its share, labelled, with its
// icon turned to the middle of the slice) and hides the model. Whenever it shows a category
// (first frame and each time it is enabled) it turns the wheel so the current category's slice
// stands under the pointer, plays the wheel's spin and hands that category's list to the
// controller on the object tagged "GameController". StartGame starts the quiz on that list and
// moves on to the next category; once `categoriesToVictory` categories are played, the last
// game ends on the wheel's own victory panel and sound.
//
// The shuffle is the choice: categories come up in the shuffled order, one per game.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "minigames/quiz/types/Category.h"

namespace Pellamor {

using Types::Category;

class PLMCategorySelector : public engine::Component {
    ENGINE_COMPONENT(PLMCategorySelector)

public:
    engine::Handle<engine::GameObject> categoryWheelObject;
    engine::Handle<engine::GameObject> wheelPointer;
    engine::Handle<engine::GameObject> categoryObject;
    engine::Handle<engine::GameObject> thisTransform;
    engine::Handle<engine::GameObject> gameController;
    std::vector<engine::Handle<Category>> categories;
    int currentCategory = 0;
    engine::Handle<engine::GameObject> currentCategoryObject;
    float sliceSize = 0;
    float sliceAngle = 0;
    int categoriesToVictory = 3;
    engine::Handle<engine::GameObject> victoryCanvas;
    engine::AudioClipRef soundVictory;
    bool randomize = true;

    void SetCategory(int setValue);
    void StartGame();
    static std::vector<engine::Handle<Category>>& ShuffleCategories(std::vector<engine::Handle<Category>>& list);

    void Start() override;
    void OnEnable() override;

private:
    void MakeSlices(engine::GameObject& wheel, engine::GameObject& model);
    Category* CategoryAt(int index) const;
};

}  // namespace Pellamor
