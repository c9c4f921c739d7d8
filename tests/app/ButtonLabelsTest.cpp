// Every label on every button of the app reads at 4.5 : 1 or more against the fill right behind
// it: the styles of the palette, and the buttons of every scene with every menu it offers built
// from its blueprint, hidden labels (a switch's "Mati", an ad badge) included.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/AppFixture.h"
#include "app/UiBuild.h"
#include "engine/ui/Ui.h"
#include "menus/MenusService.h"
#include "support/Contrast.h"

namespace {

using testing_support::ContrastRatio;
using testing_support::MIN_TEXT_CONTRAST;
namespace menus = morvik::menus;

TEST(ButtonStylesTest, EveryStyleHasAReadableLabel) {
    for (const ceria::app::ButtonStyle& style : ceria::app::palette::ButtonStyles) {
        const double ratio = ContrastRatio(style.label, style.fill);
        std::printf("button fill %s, label %s: %.2f : 1\n", style.fill.ToString().c_str(),
                    style.label.ToString().c_str(), ratio);
        EXPECT_GE(ratio, MIN_TEXT_CONTRAST) << style.fill.ToString();
    }
}

class ButtonLabelsTest : public testing_support::AppTest {
protected:
    // The image nearest above the label: what the label is drawn on.
    static const engine::Image* Behind(const engine::Text& label) {
        for (const engine::GameObject* at = label.Owner()->Parent(); at; at = at->Parent())
            if (const auto* image = at->GetComponent<engine::Image>()) return image;
        return nullptr;
    }

    void ExpectReadableButtons(const std::string& sceneName) {
        engine::Scene* scene = engine->Scenes().LoadSceneNow(sceneName);
        ASSERT_NE(scene, nullptr) << sceneName;
        Run("frames 2");
        if (menus::MenusService* service = menus::MenusService::Instance()) {
            for (const menus::MenuPrefab& prefab : service->_menusData->MenusPrefabs()) {
                if (menus::MenusService::GetCreated(prefab.ClassName)) continue;
                const auto* build = menus::MenuBlueprints::Find(prefab.ClassName);
                ASSERT_NE(build, nullptr) << prefab.ClassName;
                ASSERT_NE((*build)(service->_menusParent.Get()), nullptr) << prefab.ClassName;
            }
        }
        int labels = 0;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
                for (engine::Text* label : button->Owner()->GetComponentsInChildren<engine::Text>(true)) {
                    const engine::Image* fill = Behind(*label);
                    ASSERT_NE(fill, nullptr) << label->Owner()->Name();
                    const double ratio = ContrastRatio(label->color, fill->color);
                    EXPECT_GE(ratio, MIN_TEXT_CONTRAST)
                        << sceneName << ": " << button->Owner()->Name() << "/"
                        << label->Owner()->Name() << " \"" << label->text << "\" on "
                        << fill->Owner()->Name() << ": " << ratio << " : 1";
                    ++labels;
                }
            }
        }
        EXPECT_GT(labels, 0) << sceneName << " has no button labels";
    }
};

TEST_F(ButtonLabelsTest, EveryButtonOfEveryScreenHasAReadableLabel) {
    Run("wait 3");
    for (const char* scene : {"QM_StartMenu", "MathCrossMenu", "MathCrossGame"}) {
        SCOPED_TRACE(scene);
        ExpectReadableButtons(scene);
    }
}

}  // namespace
