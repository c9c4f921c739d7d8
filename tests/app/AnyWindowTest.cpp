// The app in windows of any shape: a phone's portrait, a small landscape window and a full HD
// screen. The screens keep their portrait layout, fitted whole and centred with margins in the
// background colour; every button lies inside the window, no two overlap, and a pupil's taps
// reach the buttons where they are drawn. Screenshots go to a temporary folder, or to the folder
// named by CERIA_SHOTS_DIR for a person to look at.
#include <gtest/gtest.h>

#ifdef CERIA_HAS_SDL

#include <cmath>
#include <cstdlib>

#include "app/AppFixture.h"
#include "app/UiBuild.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Format.h"
#include "engine/ui/EventSystem.h"
#include "services/PupilRoster.h"
#include "support/PlatformSwap.h"

namespace {

using engine::Vec2;

struct WindowCase {
    const char* name;
    Vec2 size;
};

struct ButtonBox {
    std::string path;
    Vec2 low, high;  // screen pixels
};

class AnyWindowTest : public testing_support::AppTest,
                      public ::testing::WithParamInterface<WindowCase> {
protected:
    AnyWindowTest() {
        const char* kept = std::getenv("CERIA_SHOTS_DIR");
        shotsFolder = kept && *kept ? std::string(kept) : shots.String();
        engine->SetScreenSize(GetParam().size);
    }

    // The buttons a pupil can tap: active, not faded out by a canvas group, and hit by a tap on
    // their middle (not under a pop-up).
    std::vector<ButtonBox> TappableButtons() const {
        std::vector<ButtonBox> boxes;
        for (engine::Scene* scene : engine->Scenes().AllScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
                    engine::GameObject* owner = button->Owner();
                    if (!owner->ActiveInHierarchy() || engine::GroupStateAt(owner).alpha <= 0)
                        continue;
                    Vec2 corners[4];
                    owner->Rect().GetWorldCorners(corners);
                    engine::GameObject* hit =
                        engine::EventSystem::Raycast(owner->Rect().WorldCenter());
                    while (hit && hit != owner) hit = hit->Parent();
                    if (!hit) continue;
                    ButtonBox box{owner->Path(), corners[0], corners[0]};
                    for (Vec2 c : corners) {
                        box.low = {std::min(box.low.x, c.x), std::min(box.low.y, c.y)};
                        box.high = {std::max(box.high.x, c.x), std::max(box.high.y, c.y)};
                    }
                    boxes.push_back(box);
                }
        return boxes;
    }

    // Every tappable button inside the window, none on another; a screenshot of the screen.
    void CheckScreen(const std::string& screen) {
        const Vec2 window = GetParam().size;
        const std::vector<ButtonBox> boxes = TappableButtons();
        EXPECT_FALSE(boxes.empty()) << screen;
        constexpr float SLACK = 0.5f;  // rounding of the fitted canvas
        for (size_t i = 0; i < boxes.size(); ++i) {
            const ButtonBox& a = boxes[i];
            EXPECT_TRUE(a.low.x >= -SLACK && a.low.y >= -SLACK && a.high.x <= window.x + SLACK &&
                        a.high.y <= window.y + SLACK)
                << screen << ": " << a.path << " reaches out of the window";
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const ButtonBox& b = boxes[j];
                const bool apart = a.high.x <= b.low.x + SLACK || b.high.x <= a.low.x + SLACK ||
                                   a.high.y <= b.low.y + SLACK || b.high.y <= a.low.y + SLACK;
                EXPECT_TRUE(apart) << screen << ": " << a.path << " overlaps " << b.path;
            }
        }
        const std::string file = shotsFolder + "/" + GetParam().name + "-" + screen + ".png";
        ASSERT_TRUE(shooter.SavePng(*engine, file, ceria::app::palette::Background)) << file;
        CheckMargins(screen);
    }

    // The window outside the fitted screen shows the background colour and catches no tap.
    void CheckMargins(const std::string& screen) {
        auto frame = shooter.Capture();
        ASSERT_TRUE(frame);
        const Vec2 window = GetParam().size;
        const float scale = std::min(window.x / 1080, window.y / 1920);
        const float marginX = (window.x - 1080 * scale) / 2;
        if (marginX < 2) return;  // a portrait window of the reference shape has none
        const engine::Color b = ceria::app::palette::Background;
        auto channel = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
        const engine::Color32 background{channel(b.r), channel(b.g), channel(b.b), 255};
        for (float y : {2.0f, window.y / 2, window.y - 3}) {
            for (float x : {1.0f, marginX - 2, window.x - marginX + 1, window.x - 2}) {
                const engine::Color32 pixel =
                    frame->GetPixel(static_cast<int>(x), static_cast<int>(window.y - 1 - y));
                EXPECT_EQ(pixel, background) << screen << " margin pixel " << x << ", " << y;
                EXPECT_EQ(engine::EventSystem::Raycast({x, y}), nullptr)
                    << screen << " margin point " << x << ", " << y;
            }
        }
    }

    // A pupil's tap on the middle of the button at `path`, where it is drawn.
    void TapOn(const std::string& path) {
        engine::GameObject* button = driver->FindObject(path);
        ASSERT_NE(button, nullptr) << path;
        const Vec2 at = driver->ToReference(button->Rect().WorldCenter());
        Run(engine::Format("tap {0} {1}", at.x, at.y));
    }

    testing_support::TempDir shots;
    std::string shotsFolder;
    // The app's windowed runs draw and measure through SDL.
    testing_support::PlatformSwap sdlPlatform{
        [](engine::PlatformServices& p) { engine::sdl::Fill(p); }};
    engine::sdl::OffscreenRenderer shooter;
};

TEST_P(AnyWindowTest, ScreensFitWholeAndTapsHitWhatIsDrawn) {
    Run("wait 3\nexpect-scene QM_StartMenu");
    CheckScreen("lobby");
    TapOn("Lobby/Hub/MathCrossButton");
    Run("wait 1.5\nexpect-scene MathCrossMenu");
    CheckScreen("menu");
    TapOn("MenuCanvas/Menus/MainMenu/Buttons/PlayButton");
    Run("wait 0.5");
    CheckScreen("difficulty");
    TapOn("MenuCanvas/Menus/SelectDifficultMenu/Popup/SenangButton");
    Run("wait 1.5\nexpect-scene MathCrossGame");
    CheckScreen("game");
    TapOn("GameCanvas/Menus/GameMenu/PauseButton");
    Run("wait 0.5\nexpect-active GameCanvas/Menus/PauseMenu");
    CheckScreen("pause");
}

// The pupils' screens: who plays, the form with its keyboard, the removal question, the progress.
TEST_P(AnyWindowTest, ThePupilsScreensFitWholeAndTapsHitWhatIsDrawn) {
    Run("wait 3\nexpect-scene QM_StartMenu");
    ASSERT_TRUE(morvik::PupilRoster::Add("Siti Nur Aishah", "pupils/bunga.svg"));
    TapOn("Lobby/Hub/PupilButton");
    Run("frames 2\nexpect-active Lobby/Pupils");
    CheckScreen("pupils");
    TapOn("Lobby/Pupils/Viewport/Content/AddPupilButton");
    Run("frames 2\nexpect-active Lobby/Pupils/PupilForm");
    TapOn("Lobby/Pupils/PupilForm/Card/KeyA");
    TapOn("Lobby/Pupils/PupilForm/Card/Pictures/Pictureikan");
    Run("frames 1\nexpect-text Lobby/Pupils/PupilForm/Card/Name \"A_\"");
    CheckScreen("pupil-form");
    TapOn("Lobby/Pupils/PupilForm/Card/CancelButton");
    TapOn("Lobby/Pupils/Viewport/Content/List/Removep2");
    Run("frames 2\nexpect-active Lobby/Pupils/RemoveConfirm");
    CheckScreen("pupil-remove");
    TapOn("Lobby/Pupils/RemoveConfirm/Card/KeepButton");
    TapOn("Lobby/Pupils/Header/BackButton");
    Run("frames 2");
    TapOn("Lobby/Hub/KemajuanButton");
    Run("frames 2\nexpect-active Lobby/Kemajuan");
    CheckScreen("progress");
}

INSTANTIATE_TEST_SUITE_P(Windows, AnyWindowTest,
                         ::testing::Values(WindowCase{"phone", {360, 640}},
                                           WindowCase{"half", {540, 960}},
                                           WindowCase{"landscape", {800, 600}},
                                           WindowCase{"fullhd", {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif
