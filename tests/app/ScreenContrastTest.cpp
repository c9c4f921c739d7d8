// Every text a pupil can see on the screens of a whole visit, measured on the rendered frame: the
// colour its letters are drawn in against the pixels behind them, at 4.5 : 1 or more. A text is
// found by drawing the frame with and without it; the pixels it changes are its letters, their
// strongest change gives the drawn colour, and the frame without it gives what lies behind. So
// the measure holds whatever draws the background: a panel, a picture, a tinted button, a dim
// pop-up backdrop. Texts covered by a pop-up, faded out or outside the screen are not seen and
// are skipped. Both tile palettes are visited. Screenshots go to CERIA_SHOTS_DIR when it is set.
#include <gtest/gtest.h>

#ifdef CERIA_HAS_SDL

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "app/AppFixture.h"
#include "app/MiniGames.h"
#include "app/Pupil.h"
#include "app/PupilPace.h"
#include "app/UiBuild.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/core/Format.h"
#include "engine/io/Settings.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/EventSystem.h"
#include "frame/ReadableColors.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

class ScreenContrastTest : public testing_support::AppTest, public ::testing::WithParamInterface<bool> {
protected:
    ScreenContrastTest() {
        morvik::ReadableColors::Set(GetParam());
        const char* kept = std::getenv("CERIA_SHOTS_DIR");
        shotsFolder = kept && *kept ? std::string(kept) : std::string();
        // The pupils take screenshots of their own as they play.
        driver->SetScreenshotFolder(pupilShots.String());
        driver->SetScreenshotWriter([this](const std::string& path) {
            return shooter.SavePng(*engine, path, ceria::app::palette::Background);
        });
    }

    // Objects in the order they are drawn, each with its place in that order.
    std::map<const GameObject*, int> DrawOrder() const {
        std::map<const GameObject*, int> order;
        int next = 0;
        std::function<void(const GameObject*)> visit = [&](const GameObject* at) {
            order[at] = next++;
            for (const auto& child : at->Children()) visit(child.get());
        };
        for (GameObject* root : engine::RootsInDrawOrder()) visit(root);
        return order;
    }

    static bool IsAncestorOrSelf(const GameObject* maybeParent, const GameObject* of) {
        for (const GameObject* at = of; at; at = at->Parent())
            if (at == maybeParent) return true;
        return false;
    }

    // The texts a pupil sees now: active, not faded, with letters, on the screen and not under
    // something drawn later that takes the pointer there (a pop-up and its backdrop).
    std::vector<engine::Text*> VisibleTexts() const {
        const std::map<const GameObject*, int> order = DrawOrder();
        const Vec2 screen = engine->ScreenSize();
        std::vector<engine::Text*> texts;
        for (GameObject* root : engine::RootsInDrawOrder()) {
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
                GameObject* owner = text->Owner();
                if (!owner->ActiveInHierarchy() || !text->Enabled() || text->color.a <= 0.05f) continue;
                if (text->text.find_first_not_of(" \n") == std::string::npos) continue;
                if (engine::GroupStateAt(owner).alpha < 0.5f) continue;
                const Vec2 centre = owner->Rect().WorldCenter();
                if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
                GameObject* hit = engine::EventSystem::Raycast(centre);
                if (hit && !IsAncestorOrSelf(hit, owner) && !IsAncestorOrSelf(owner, hit)) {
                    auto hitAt = order.find(hit), textAt = order.find(owner);
                    if (hitAt != order.end() && textAt != order.end() && hitAt->second > textAt->second)
                        continue;
                }
                texts.push_back(text);
            }
        }
        return texts;
    }

    engine::Texture2D Frame() {
        EXPECT_TRUE(shooter.Render(*engine, ceria::app::palette::Background));
        return shooter.Capture().value_or(engine::Texture2D());
    }

    static Color ToColor(engine::Color32 c) {
        return Color(static_cast<float>(c.r) / 255, static_cast<float>(c.g) / 255, static_cast<float>(c.b) / 255, 1);
    }
    static int Difference(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    // The contrast of one text as drawn: its letters' strongest pixels against what is behind
    // them; 0 when the text changes no pixel (nothing of it is drawn).
    double MeasuredContrast(engine::Text* text, const engine::Texture2D& with) {
        text->Owner()->SetActive(false);
        const engine::Texture2D without = Frame();
        text->Owner()->SetActive(true);
        Vec2 corners[4];
        text->Owner()->Rect().GetWorldCorners(corners);
        const int height = with.Height();
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(corners[0].x, corners[2].x))));
        const int x1 = std::min(with.Width() - 1, static_cast<int>(std::ceil(std::max(corners[0].x, corners[2].x))));
        const int y0 = std::max(0, height - 1 - static_cast<int>(std::ceil(std::max(corners[0].y, corners[2].y))));
        const int y1 = std::min(height - 1, height - 1 - static_cast<int>(std::floor(std::min(corners[0].y, corners[2].y))));
        struct Letter {
            int change;
            engine::Color32 drawn, behind;
        };
        std::vector<Letter> letters;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const engine::Color32 a = with.GetPixel(x, y), b = without.GetPixel(x, y);
                if (const int change = Difference(a, b); change > 24) letters.push_back({change, a, b});
            }
        if (letters.empty()) return 0;
        // The letters' cores, where the glyph covers its pixel fully: the strongest tenth.
        std::sort(letters.begin(), letters.end(), [](const Letter& a, const Letter& b) { return a.change > b.change; });
        const size_t cores = std::max<size_t>(1, letters.size() / 10);
        double worst = 1e9;
        std::vector<double> ratios;
        for (size_t i = 0; i < cores; ++i)
            ratios.push_back(engine::ContrastRatio(ToColor(letters[i].drawn), ToColor(letters[i].behind)));
        std::sort(ratios.begin(), ratios.end());
        worst = ratios[ratios.size() / 2];  // the median core: one stray pixel does not decide
        return worst;
    }

    // Measures every visible text of the screen now on show; `screen` names it in failures.
    void CheckScreen(const std::string& screen) {
        Run("frames 2");
        const engine::Texture2D with = Frame();
        if (!shotsFolder.empty()) {
            std::string name = screen;
            std::replace(name.begin(), name.end(), ' ', '-');
            shooter.SavePng(*engine, shotsFolder + "/" + (GetParam() ? "readable-" : "standard-") + name + ".png",
                            ceria::app::palette::Background);
        }
        const std::vector<engine::Text*> texts = VisibleTexts();
        EXPECT_FALSE(texts.empty()) << screen;
        for (engine::Text* text : texts) {
            const double ratio = MeasuredContrast(text, with);
            if (ratio == 0) continue;  // clipped away by a mask: not drawn
            EXPECT_GE(ratio, engine::MIN_TEXT_CONTRAST)
                << screen << ": \"" << text->text << "\" at " << text->Owner()->Path() << " reads at "
                << engine::Format("{0}", std::round(ratio * 100) / 100) << " : 1";
        }
        ++screens;
    }

    engine::sdl::OffscreenRenderer shooter;
    testing_support::TempDir pupilShots;
    std::string shotsFolder;
    int screens = 0;
};

TEST_P(ScreenContrastTest, EveryTextOnEveryScreenOfAVisitReads) {
    Run("wait 3");
    CheckScreen("hub");
    for (const char* screen : {"LevelScript", "LevelScriptScrambled", "LevelScriptMatch", "LevelScriptH",
                               "LevelScriptN"}) {
        Run(std::string("press Lobby/Hub/") + screen + "Button\nframes 2");
        CheckScreen(screen);
        Run("key Escape\nframes 2");
    }
    Run("press Lobby/Hub/KemajuanButton\nwait 1");
    CheckScreen("Kemajuan");
    Run("key Escape\nwait 1\nexpect-scene QM_StartMenu");

    // The math-cross puzzle: its menu, the settings and statistics over it, a game and its pause.
    Run("press Lobby/Hub/MathCrossButton\nwait 1.5\nexpect-scene MathCrossMenu");
    CheckScreen("math-cross menu");
    Run("press MenuCanvas/TopBar/SettingsButton\nwait 0.6");
    CheckScreen("settings");
    Run("key Escape\nwait 0.6\npress MenuCanvas/Menus/MainMenu/Buttons/StatsButton\nwait 0.6");
    CheckScreen("statistics");
    Run("key Escape\nwait 0.6\npress MenuCanvas/Menus/MainMenu/Buttons/PlayButton\nwait 0.5");
    CheckScreen("difficulty");
    Run("press MenuCanvas/Menus/SelectDifficultMenu/Popup/SenangButton\nwait 1.5\nexpect-scene MathCrossGame");
    CheckScreen("math-cross game");
    if (auto plan = ceria::app::PlanNextSolvingDrag()) Run(ceria::app::DragCommand(*driver, *plan) + "\nwait 0.5");
    CheckScreen("math-cross game after a move");
    Run("press GameCanvas/Menus/GameMenu/PauseButton\nwait 0.6");
    CheckScreen("math-cross pause");
    Run("press GameCanvas/Menus/PauseMenu/Panel/MenuButton\nwait 1.5\nexpect-scene MathCrossMenu\n"
        "press MenuCanvas/Menus/MainMenu/Buttons/BackButton\nwait 1\nexpect-scene QM_StartMenu");

    // Each kind of mini-game from its start panel through play, its pause with the sound off,
    // and on to its end panel.
    struct MiniGameScreens {
        const char* scene;
        const char* start;  // empty: the game starts at once
        const char* canvas;
        const char* resume;
    };
    for (const MiniGameScreens& game : {MiniGameScreens{"QM_Game1", "QuizCanvas/StartPanel/StartButton", "QuizCanvas", "QuizCanvas/PausePanel/ResumeButton"},
                                        MiniGameScreens{"QM_GameWord", "WordCanvas/StartPanel/StartButton", "WordCanvas", "WordCanvas/PausePanel/ResumeButton"},
                                        MiniGameScreens{"QM_GameTextText", "", "Game", "Game/PausePanel/SambungButton"}}) {
        const std::string scene = game.scene, canvas = game.canvas;
        SCOPED_TRACE(scene);
        engine->Scenes().LoadScene(scene);
        Run("wait 1\nexpect-scene " + scene);
        CheckScreen(scene + " start");
        if (*game.start) Run(std::string("press ") + game.start + "\nwait 1");
        CheckScreen(scene + " play");
        if (Find(canvas + "/SoundButton")) {
            Run("press " + canvas + "/SoundButton\nframes 2");
            CheckScreen(scene + " play, sound off");
        }
        Run("press " + canvas + "/PauseButton\nwait 0.5");
        if (GameObject* sound = Find(canvas + "/PausePanel/SoundButton")) {
            if (sound->ActiveInHierarchy()) Run("press " + canvas + "/PausePanel/SoundButton\nframes 2");
        }
        CheckScreen(scene + " pause");
        Run(std::string("press ") + game.resume + "\nwait 0.5");
        engine->Scenes().LoadScene(scene);  // the pupils start from a fresh game
        Run("wait 1\nexpect-scene " + scene);
        const ceria::app::MiniGamePupil pupil = ceria::app::PupilForScene(scene);
        ASSERT_TRUE(pupil);
        ceria::app::PupilPace perfect;
        ASSERT_TRUE(pupil(*driver, perfect).finished);
        Run("wait 2");
        CheckScreen(scene + " end");
        engine->Scenes().LoadScene("QM_StartMenu");
        Run("wait 1\nexpect-scene QM_StartMenu");
    }
    EXPECT_GE(screens, 28);
}

INSTANTIATE_TEST_SUITE_P(BothPalettes, ScreenContrastTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Readable" : "Standard"; });

}  // namespace

#endif
