// The lobby end to end: a word level played to its end from the lobby opens the next button
// when the pupil comes back; every level button leads to its scene, or to the "Akan datang"
// panel on a build list without that scene; the back key closes a panel, then a screen, and only
// then quits; the scroll view clips drawing and taps to its area; and what a child reads and taps
// is large and contrasted enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/AppFixture.h"
#include "app/AppScenes.h"
#include "app/LobbyScreens.h"
#include "app/UiBuild.h"
#include "app/WordPupil.h"
#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/SceneLookup.h"
#include "engine/io/Settings.h"
#include "engine/ui/Render.h"
#include "minigames/matching/DLVSupport.h"
#include "minigames/words/RVKGameController.h"

namespace {

using engine::GameObject;
using testing_support::AppTest;

constexpr const char* HUB = "Lobby/Hub";

std::string ScreenButton(const std::string& screen, int number) {
    return "Lobby/" + screen + "/Viewport/Content/Button" + std::to_string(number);
}

class LobbyTest : public AppTest {
protected:
    LobbyTest() { Run("wait 3\nexpect-scene QM_StartMenu"); }

    // Stores scores and starts the lobby again, as coming back from a level does.
    void ReopenWith(const std::vector<std::pair<std::string, float>>& scores) {
        for (const auto& [key, value] : scores) engine::Settings::SetFloat(key, value);
        engine->Scenes().LoadScene("QM_StartMenu");
        Run("frames 3\nexpect-scene QM_StartMenu");
    }
    // Starts the lobby again on the app's build list without `missing`: an install whose
    // content for those levels is not there yet.
    void ReopenWithout(const std::vector<std::string>& missing) {
        std::vector<engine::SceneBuildEntry> list = ceria::app::BuildList();
        std::erase_if(list, [&](const engine::SceneBuildEntry& entry) {
            return std::find(missing.begin(), missing.end(), engine::SceneManager::NameFromPath(entry.path)) != missing.end();
        });
        engine->Scenes().SetBuildList(std::move(list));
        ReopenWith({});
        for (const std::string& name : missing) ASSERT_LT(engine->Scenes().BuildIndexByName(name), 0) << name;
    }

    void OpenScreen(const std::string& screen) {
        Run("press " + std::string(HUB) + "/" + screen + "Button\nframes 2\nexpect-active Lobby/" + screen);
    }
    engine::Button* LevelButton(const std::string& screen, int number) {
        GameObject* go = driver->FindObject(ScreenButton(screen, number));
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    bool IsOpen(const std::string& screen, int number) {
        engine::Button* button = LevelButton(screen, number);
        return button && button->IsInteractable() && button->Owner()->ActiveInHierarchy();
    }
    int MusicObjects() {
        int count = 0;
        for (GameObject* root : engine->Scenes().KeepScene().GetRootGameObjects())
            count += root->Tag() == "Music" ? 1 : 0;
        return count;
    }
};

TEST_F(LobbyTest, AWordLevelPlayedToItsEndOpensTheNextButtonOnTheWayBack) {
    OpenScreen("LevelScriptScrambled");
    EXPECT_TRUE(IsOpen("LevelScriptScrambled", 1));
    EXPECT_FALSE(IsOpen("LevelScriptScrambled", 2));
    // A locked button names its level's topic and what opens it.
    EXPECT_EQ(driver->FindObject(ScreenButton("LevelScriptScrambled", 2) + "/Label")->GetComponent<engine::Text>()->text,
              "Susun Menaik\nSkor 1000 di Tahap 1");
    Run("expect-active " + ScreenButton("LevelScriptScrambled", 2) + "/Padlock");
    GameObject* music = engine::FindWithTag("Music");
    ASSERT_NE(music, nullptr);

    Run("press " + ScreenButton("LevelScriptScrambled", 1) + "\nwait 0.5\nexpect-scene QM_GameWord\n"
        "press WordCanvas/StartPanel/StartButton\nwait 1");
    ceria::app::PlayWordGame(*driver, perfect);
    Run("wait 1.5\nexpect-active WordCanvas/VictoryPanel");
    EXPECT_EQ(engine::Settings::GetFloat("QM_GameWordHighScore"), 2100);
    // The lobby's tune played through the level, and nobody else's joined it.
    EXPECT_EQ(engine::FindWithTag("Music"), music);
    EXPECT_EQ(MusicObjects(), 1);
    EXPECT_TRUE(music->GetComponent<engine::AudioSource>()->IsPlaying());

    // The way back leads to the screen the level was opened from.
    Run("press WordCanvas/VictoryPanel/BackButton\nwait 1.5\nexpect-scene QM_StartMenu\n"
        "expect-active Lobby/LevelScriptScrambled");
    EXPECT_FALSE(driver->FindObject(HUB)->ActiveSelf());
    EXPECT_EQ(engine::FindWithTag("Music"), music);
    EXPECT_EQ(MusicObjects(), 1);
    EXPECT_TRUE(IsOpen("LevelScriptScrambled", 2));
    EXPECT_FALSE(IsOpen("LevelScriptScrambled", 3));
    Run("expect-text " + ScreenButton("LevelScriptScrambled", 2) + "/Label \"Susun Menaik\"");
    EXPECT_FALSE(driver->FindObject(ScreenButton("LevelScriptScrambled", 2) + "/Padlock")->ActiveSelf());
    // On the path the same key, past its 1500, opens button 3 and every button before it, the
    // one that waits for QM_Game1 too.
    Run("key Escape\nframes 2");
    OpenScreen("LevelScript");
    EXPECT_TRUE(IsOpen("LevelScript", 2));
    EXPECT_TRUE(IsOpen("LevelScript", 3));
    EXPECT_FALSE(IsOpen("LevelScript", 4));
}

// Behind button k lies the level whose key the screen reads for level k; every level's content
// is there, so each opens its scene through the loader. A level missing from the build list
// opens the panel instead.
// Outside the path, whose topics are fixed, every button names its level's topic, locked or
// open, and no two buttons of a screen share a name: "Sifir 7" or "Angka Roman hingga 50", not
// "Tahap 6" alone.
TEST_F(LobbyTest, EveryButtonOfTheDrillScreensIsNamedByItsOwnTopic) {
    for (const ceria::app::ScreenDescription& screen : ceria::app::LevelScreenDescriptions()) {
        if (screen.writesTopics) continue;
        OpenScreen(screen.name);
        std::set<std::string> names;
        const int levels = screen.newScreen()->LevelCount();
        for (int number = 1; number <= levels; ++number) {
            GameObject* label = driver->FindObject(ScreenButton(screen.name, number) + "/Label");
            ASSERT_NE(label, nullptr) << screen.name << " " << number;
            const std::string text = label->GetComponent<engine::Text>()->text;
            const std::string name = text.substr(0, text.find('\n'));
            EXPECT_NE(name, screen.label) << screen.name << " " << number;
            EXPECT_FALSE(name.starts_with("Skor ")) << screen.name << " " << number;
            EXPECT_TRUE(names.insert(name).second) << screen.name << ": " << name << " twice";
        }
        Run("key Escape\nframes 2");
    }
}

TEST_F(LobbyTest, EveryLevelButtonLeadsToItsSceneOrToTheComingSoonPanel) {
    auto numbered = [](const std::string& prefix, int count) {
        std::vector<std::string> names;
        for (int n = 1; n <= count; ++n) names.push_back(prefix + std::to_string(n));
        return names;
    };
    auto family = [](const std::string& prefix) {
        std::vector<std::string> names{prefix};
        for (int n = 2; n <= 5; ++n) names.push_back(prefix + std::to_string(n));
        return names;
    };
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"LevelScript",
         {"QM_Game1", "QM_GameWord", "QM_Game2", "QM_GameTextText", "QM_Game3", "QM_GameWord2",
          "QM_Game4", "QM_GameTextText2", "QM_Game5", "QM_GameWord3", "QM_Game6", "QM_GameTextText3",
          "QM_Game7", "QM_GameWord4", "QM_Game8", "QM_GameTextText4", "QM_Game9", "QM_GameWord5",
          "QM_Game10", "QM_GameTextText5"}},
        {"LevelScriptScrambled", family("QM_GameWord")},
        {"LevelScriptMatch", family("QM_GameTextText")},
        {"LevelScriptH", numbered("QM_GameH", 30)},
        {"LevelScriptN", numbered("QM_GameN", 15)},
    };
    for (const auto& [screen, scenes] : expected) {
        SCOPED_TRACE(screen);
        auto* component = driver->FindObject("Lobby/" + screen)->GetComponent<lobby::LevelScreen>();
        ASSERT_NE(component, nullptr);
        ASSERT_EQ(component->LevelCount(), static_cast<int>(scenes.size()));
        for (size_t k = 1; k <= scenes.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(component->LevelScene(static_cast<int>(k)), scenes[k - 1]);
            GameObject* go = driver->FindObject(ScreenButton(screen, static_cast<int>(k)));
            ASSERT_NE(go, nullptr);
            auto* loader = go->GetComponent<Dolvane::DLVLoadLevel>();
            EXPECT_GE(engine->Scenes().BuildIndexByName(scenes[k - 1]), 0);
            ASSERT_NE(loader, nullptr);
            EXPECT_EQ(loader->levelName, scenes[k - 1]);
        }
    }

    // A level without content: no loader, the panel over the screen, and nothing fails.
    ReopenWithout({"QM_GameH1"});
    log.Clear();
    EXPECT_EQ(driver->FindObject(ScreenButton("LevelScriptH", 1))->GetComponent<Dolvane::DLVLoadLevel>(), nullptr);
    EXPECT_NE(driver->FindObject(ScreenButton("LevelScriptH", 2))->GetComponent<Dolvane::DLVLoadLevel>(), nullptr);
    OpenScreen("LevelScriptH");
    Run("expect-text " + ScreenButton("LevelScriptH", 1) + "/Label \"Akan datang\"\n"
        "press " + ScreenButton("LevelScriptH", 1) + "\nframes 2\nexpect-active Lobby/ComingSoonPanel\n"
        "expect-text Lobby/ComingSoonPanel/Card/TextTitle \"Akan datang\"\n"
        "press Lobby/ComingSoonPanel/Card/OkButton\nframes 2\nexpect-active Lobby/LevelScriptH");
    EXPECT_FALSE(driver->FindObject("Lobby/ComingSoonPanel")->ActiveSelf());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(LobbyTest, ATapOnALockedLevelSaysHowToOpenIt) {
    OpenScreen("LevelScriptScrambled");
    ASSERT_FALSE(IsOpen("LevelScriptScrambled", 2));
    // A pupil's tap, where the padlock is on the screen.
    const engine::Vec2 at =
        driver->ToReference(driver->FindObject(ScreenButton("LevelScriptScrambled", 2))->Rect().WorldCenter());
    Run(engine::Format("tap {0} {1}\nframes 2\n", at.x, at.y) +
        "expect-active Lobby/ComingSoonPanel\n"
        "expect-text Lobby/ComingSoonPanel/Card/TextTitle \"Tahap 2 berkunci\"\n"
        "expect-text Lobby/ComingSoonPanel/Card/Text \"Dapatkan skor 1000 di Tahap 1 untuk membukanya.\"\n"
        "key Escape\nframes 2\nexpect-active Lobby/LevelScriptScrambled");
    EXPECT_FALSE(driver->FindObject("Lobby/ComingSoonPanel")->ActiveSelf());
    EXPECT_FALSE(engine->QuitRequested());
    // An open level still opens; the panel is not in the way.
    Run("press " + ScreenButton("LevelScriptScrambled", 1) + "\nwait 0.5\nexpect-scene QM_GameWord");
}

TEST_F(LobbyTest, TheBackKeyClosesThePanelThenTheScreenAndOnlyThenQuits) {
    ReopenWithout({"QM_GameVertical", "QM_GameH1"});
    Run("press Lobby/Hub/VerticalButton\nframes 2\nexpect-active Lobby/ComingSoonPanel\n"
        "key Escape\nframes 2");
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_FALSE(driver->FindObject("Lobby/ComingSoonPanel")->ActiveSelf());
    OpenScreen("LevelScriptH");
    EXPECT_FALSE(driver->FindObject(HUB)->ActiveSelf());
    Run("press " + ScreenButton("LevelScriptH", 1) + "\nframes 2\nkey Escape\nframes 2");
    EXPECT_TRUE(driver->FindObject("Lobby/LevelScriptH")->ActiveSelf());
    Run("key Escape\nframes 2\nexpect-active Lobby/Hub");
    EXPECT_FALSE(driver->FindObject("Lobby/LevelScriptH")->ActiveSelf());
    EXPECT_FALSE(engine->QuitRequested());
    // The screen's back button goes the same way.
    OpenScreen("LevelScriptN");
    Run("press Lobby/LevelScriptN/Header/BackButton\nframes 2\nexpect-active Lobby/Hub");
    EXPECT_FALSE(engine->QuitRequested());
    engine::Input::QueueKey({engine::KeyCode::Escape, true});
    engine::Input::QueueKey({engine::KeyCode::Escape, false});
    engine->StepFrames(2, 1.0f / 60);
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(LobbyTest, TheMouseWheelScrollsALevelList) {
    OpenScreen("LevelScriptH");
    GameObject* content = driver->FindObject("Lobby/LevelScriptH/Viewport/Content");
    ASSERT_NE(content, nullptr);
    const float top = content->Rect().anchoredPosition.y;
    const engine::Vec2 at = driver->ToReference(driver->FindObject("Lobby/LevelScriptH/Viewport")->Rect().WorldCenter());
    Run(engine::Format("wheel {0} {1} -3\nframes 1", at.x, at.y));
    EXPECT_GT(content->Rect().anchoredPosition.y, top) << "turned towards the pupil, the list moves on";
    Run(engine::Format("wheel {0} {1} 30\nframes 1", at.x, at.y));
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, top) << "and back to its top";
}

TEST_F(LobbyTest, TheScrollViewClipsDrawingAndTapsToItsArea) {
    ReopenWith({{"QM_GameH29HighScore", 3000}});  // every button open
    OpenScreen("LevelScriptH");
    GameObject* viewport = driver->FindObject("Lobby/LevelScriptH/Viewport");
    GameObject* hidden = driver->FindObject(ScreenButton("LevelScriptH", 11));
    engine::RectF area = engine::MaskClipAt(hidden).value();
    engine::Vec2 corners[4];
    viewport->Rect().GetWorldCorners(corners);
    EXPECT_NEAR(area.y, corners[0].y, 0.5f);
    hidden->Rect().GetWorldCorners(corners);
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    ASSERT_FALSE(area.Contains(centre)) << "button 11 starts below the viewport";

    // Drawn only inside the area.
    engine::DrawList list;
    engine::BuildDrawList(engine->Scenes(), engine->ScreenSize(), list);
    int clipped = 0;
    for (const engine::DrawCommand& command : list.commands) {
        if (command.kind != engine::DrawKind::Text || !command.label ||
            !command.label->Owner()->IsChildOf(hidden))
            continue;
        EXPECT_NEAR(command.clip.x, area.x, 0.5f);
        EXPECT_NEAR(command.clip.y, area.y, 0.5f);
        EXPECT_NEAR(command.clip.width, area.width, 0.5f);
        EXPECT_NEAR(command.clip.height, area.height, 0.5f);
        ++clipped;
    }
    EXPECT_GT(clipped, 0);

    // A tap where the hidden button lies reaches nothing (the loader's delay past, the lobby is
    // still there); scrolled into view, the button opens its level.
    engine::Vec2 tap = driver->ToReference(centre);
    Run(engine::Format("tap {0} {1}\nwait 1.5\nexpect-scene QM_StartMenu\nexpect-active Lobby/LevelScriptH", tap.x, tap.y));
    Run("drag 540 1500 540 700 0.5\nframes 2");
    hidden->Rect().GetWorldCorners(corners);
    const engine::Vec2 moved{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    ASSERT_TRUE(area.Contains(moved));
    tap = driver->ToReference(moved);
    Run(engine::Format("tap {0} {1}\nwait 1.5\nexpect-scene QM_GameH11", tap.x, tap.y));
}

// WCAG's relative luminance and contrast ratio.
double Luminance(engine::Color c) {
    auto channel = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(engine::Color a, engine::Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every label against the image it sits on, and every button against a finger, on the hub and
// on every screen with some levels open and some locked.
TEST_F(LobbyTest, LabelsAreContrastedAndButtonsFitAFinger) {
    ReopenWithout({"QM_GameVertical"});  // the panel's way in from the hub
    ReopenWith({{"QM_Game3HighScore", 1400},
                {"QM_GameWord2HighScore", 1000},
                {"QM_GameTextTextHighScore", 2000},
                {"QM_GameH5HighScore", 1000},
                {"QM_GameN2HighScore", 1000}});
    std::vector<std::string> views{HUB, "Lobby/ComingSoonPanel", "Lobby/Kemajuan"};
    for (const auto& screen : ceria::app::LevelScreenDescriptions()) views.push_back(std::string("Lobby/") + screen.name);
    for (const std::string& view : views) {
        SCOPED_TRACE(view);
        if (view == "Lobby/ComingSoonPanel") Run("press Lobby/Hub/VerticalButton\nframes 2");
        else if (view != HUB) OpenScreen(view.substr(6));
        GameObject* root = driver->FindObject(view);
        int labels = 0;
        root->Walk(
            [&](GameObject& go) {
                if (auto* text = go.GetComponent<engine::Text>(); text && !text->text.empty()) {
                    engine::Image* back = nullptr;
                    for (GameObject* up = go.Parent(); up && !back; up = up->Parent())
                        back = up->GetComponent<engine::Image>();
                    engine::Color behind = back ? back->DrawColor() : ceria::app::palette::Background;
                    EXPECT_GE(Contrast(text->DrawColor(), behind), 4.5) << go.Path() << " \"" << text->text << "\"";
                    ++labels;
                }
                if (go.GetComponent<engine::Button>()) {
                    engine::Vec2 size = go.Rect().Size();
                    EXPECT_GE(std::min(size.x, size.y), 150) << go.Path();
                }
            },
            false);
        EXPECT_GE(labels, 3);
        if (view != HUB) Run("key Escape\nframes 2");
    }
}

}  // namespace
