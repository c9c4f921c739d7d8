#include "engine/script/ScriptDriver.h"

#include <gtest/gtest.h>

#include <chrono>

#include <sstream>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"
#include "support/RealWait.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::EngineTest;

struct ParseErrorCase {
    // Used as the suffix of the test's name, where GoogleTest allows no spaces or punctuation.
    const char* name;
    const char* script;
    const char* error;
};

class ScriptParseErrorTest : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(ScriptParseErrorTest, ReportsTheLineAndWhy) {
    ScriptParse parsed = ScriptDriver::Parse(GetParam().script);
    // Must be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0], GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptParseErrorTest,
    ::testing::Values(
        ParseErrorCase{"UnknownCommand", "frames 1\n\nclick 3 4",
                       "line 3: unknown command 'click'"},
        ParseErrorCase{"TooFew", "tap 10", "line 1: tap takes 2 arguments, not 1"},
        ParseErrorCase{"TooMany", "# set-up\ndrag 1 2 3 4 5 6",
                       "line 2: drag takes 4 to 5 arguments, not 6"},
        ParseErrorCase{"NotANumber", "wait soon", "line 1: 'soon' is not a number"},
        ParseErrorCase{"NotFinite", "tap inf 3", "line 1: 'inf' is not a number"},
        ParseErrorCase{"FractionOfAFrame", "frames 2.5",
                       "line 1: frames needs a whole number of frames, 0 or more"},
        ParseErrorCase{"NegativeWait", "wait -1", "line 1: a duration cannot be negative"},
        ParseErrorCase{"OpenQuote", "press \"Canvas/Play", "line 1: a quote is not closed"},
        ParseErrorCase{"UnknownKey", "key F13", "line 1: unknown key 'F13'"},
        ParseErrorCase{"ScreenshotPath", "screenshot ../../etc/x",
                       "line 1: a screenshot name is a plain file name, not '../../etc/x'"},
        ParseErrorCase{"ScreenshotFolder", "screenshot a/b",
                       "line 1: a screenshot name is a plain file name, not 'a/b'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptParse, ReadsEveryCommandWithItsArguments) {
    ScriptParse parsed = ScriptDriver::Parse(
        "  # comment\r\n"
        "frames 3\n"
        "wait 0.5\n"
        "tap 540 960\n"
        "drag 1 2 3 4\n"
        "drag 1 2 3 4 1.5\n"
        "touch-drag 1 2 3 4\n"
        "drag-object \"Canvas/Tray/Tile 1\" Canvas/Board/Cell\n"
        "press Canvas/Play\n"
        "key back\n"
        "screenshot start\n"
        "expect-scene QM_StartMenu\n"
        "expect-text Canvas/Title   Selamat datang!  \n"
        "expect-text Canvas/Empty \"\"\n"
        "expect-active Canvas\n"
        "dump\n");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
    const auto& c = parsed.commands;
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].numbers, std::vector<float>{3});
    EXPECT_EQ(c[3].numbers.size(), 4u);
    EXPECT_EQ(c[4].numbers.size(), 5u);
    EXPECT_EQ(c[5].op, ScriptOp::TouchDrag);
    EXPECT_EQ(c[5].numbers.size(), 4u);
    EXPECT_EQ(c[6].words, (std::vector<std::string>{"Canvas/Tray/Tile 1", "Canvas/Board/Cell"}));
    EXPECT_EQ(c[8].key, KeyCode::Escape);
    EXPECT_EQ(c[11].op, ScriptOp::ExpectText);
    EXPECT_EQ(c[11].words, (std::vector<std::string>{"Canvas/Title", "Selamat datang!"}));
    EXPECT_EQ(c[12].words, (std::vector<std::string>{"Canvas/Empty", ""}));
    EXPECT_EQ(c[14].op, ScriptOp::Dump);
}

// Records the pointer events each frame, as the event system would see them.
class PointerLog : public Component {
    ENGINE_COMPONENT(PointerLog)
    std::vector<std::pair<uint64_t, PointerEvent>> events;
    void Update() override {
        // The frame number is stored with each event, so that tests can check the spacing as well
        // as the order.
        for (auto& e : Input::FramePointerEvents()) events.emplace_back(Time::FrameCount(), e);
    }
};

class ScriptDriverTest : public EngineTest {
protected:
    ScriptDriverTest() : driver(engine) {
        // Half the reference size of 1080 by 1920 in both directions, so one reference unit is
        // half a pixel.
        engine.SetScreenSize({540, 960});  // canvas scale 0.5
        // Dumps go to `out` and failure messages to `err`. Both streams are declared before the
        // driver and so outlive it.
        driver.SetStreams(out, err);
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        pointers = canvas->AddComponent<PointerLog>();
    }

    // Positions are offsets from the parent's centre with y pointing up, unlike the script's own
    // coordinates, which start at the top left with y pointing down.
    GameObject* Element(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
        GameObject* go = Make(name, parent);
        go->Rect().anchoredPosition = position;
        go->Rect().sizeDelta = size;
        return go;
    }

    std::stringstream out, err;
    ScriptDriver driver;
    GameObject* canvas = nullptr;
    PointerLog* pointers = nullptr;
};

TEST_F(ScriptDriverTest, ReferenceUnitsFromTheTopLeftBecomeScreenPixels) {
    EXPECT_EQ(driver.ToScreen({0, 0}), Vec2(0, 960));
    EXPECT_EQ(driver.ToScreen({1080, 1920}), Vec2(540, 0));
    // x is 100 * 0.5 = 50. y is flipped: 960 - 200 * 0.5 = 860. ToReference below has to undo both
    // steps.
    EXPECT_EQ(driver.ToScreen({100, 200}), Vec2(50, 860));
    EXPECT_EQ(driver.ToReference({50, 860}), Vec2(100, 200));
}

TEST_F(ScriptDriverTest, ReferenceUnitsFollowACanvasFittedInsideAWiderScreen) {
    engine.SetScreenSize({800, 600});
    canvas->GetComponent<Canvas>()->fit = CanvasFit::FitInside;
    Frames(1);
    // Scale 600 / 1920; the canvas is 337.5 pixels wide, centred.
    EXPECT_EQ(driver.ToScreen({0, 0}), Vec2(231.25f, 600));
    EXPECT_EQ(driver.ToScreen({1080, 1920}), Vec2(568.75f, 0));
    EXPECT_EQ(driver.ToReference({400, 300}), Vec2(540, 960));
}

TEST_F(ScriptDriverTest, TapPressesAndReleasesAtThePoint) {
    ASSERT_EQ(driver.RunText("tap 100 200"), 0) << err.str();
    ASSERT_EQ(pointers->events.size(), 2u);
    EXPECT_EQ(pointers->events[0].second.phase, PointerPhase::Down);
    EXPECT_EQ(pointers->events[1].second.phase, PointerPhase::Up);
    EXPECT_EQ(pointers->events[0].second.screenPosition, Vec2(50, 860));
    EXPECT_EQ(pointers->events[1].first, pointers->events[0].first + 1);  // one frame apart
    // The whole tap costs two frames, one for the press and one for the release.
    EXPECT_EQ(Time::FrameCount(), 2u);
}

TEST_F(ScriptDriverTest, DragMovesOneStepPerFrameOverItsDurationAsTheMouseOrAFinger) {
    for (auto [command, pointer] : {std::pair{"drag", MOUSE_POINTER_ID},
                                    std::pair{"touch-drag", ScriptDriver::TOUCH_POINTER_ID}}) {
        pointers->events.clear();
        ASSERT_EQ(driver.RunText(std::string(command) + " 0 0 1080 0 0.1"), 0) << err.str();
        auto& events = pointers->events;
        ASSERT_EQ(events.size(), 8u) << command;  // down, 6 moves (0.1 s), up
        EXPECT_EQ(events.front().second.phase, PointerPhase::Down);
        EXPECT_EQ(events.back().second.phase, PointerPhase::Up);
        EXPECT_EQ(events[3].second.phase, PointerPhase::Move);
        EXPECT_FLOAT_EQ(events[3].second.screenPosition.x, 270);
        EXPECT_EQ(events.back().second.screenPosition, Vec2(540, 960));
        for (size_t i = 1; i < events.size(); ++i)
            EXPECT_EQ(events[i].first, events[i - 1].first + 1);
        for (auto& [frame, event] : events) EXPECT_EQ(event.pointerId, pointer) << command;
    }
}

TEST_F(ScriptDriverTest, DragObjectGoesFromCentreToCentre) {
    Element("From", canvas, {-200, 0}, {100, 100});
    GameObject* to = Element("To", canvas, {200, 400}, {100, 100});
    ASSERT_EQ(driver.RunText("drag-object Canvas/From Canvas/To"), 0) << err.str();
    auto& events = pointers->events;
    // This command takes no duration. It uses a fixed number of moves, plus the press and the
    // release.
    ASSERT_EQ(events.size(), 2u + ScriptDriver::DRAG_OBJECT_FRAMES);
    // The canvas centre is (270, 480) in pixels, and -200 units are -100 pixels, which gives (170,
    // 480).
    EXPECT_EQ(events.front().second.screenPosition, Vec2(170, 480));
    EXPECT_EQ(events.back().second.screenPosition, to->Rect().WorldCenter());

    to->SetActive(false);
    // An inactive target fails the run, since a drag to something not on show would prove nothing.
    EXPECT_EQ(driver.RunText("drag-object Canvas/From Canvas/To"), 1);
    EXPECT_NE(err.str().find("line 1: the object at 'Canvas/To' is not active"), std::string::npos);
}

TEST_F(ScriptDriverTest, PressClicksOnlyInteractableButtons) {
    auto* button = Element("Play", canvas, {0, 0}, {200, 80})->AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&clicks] { ++clicks; };
    ASSERT_EQ(driver.RunText("press Canvas/Play"), 0) << err.str();
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    EXPECT_EQ(driver.RunText("frames 1\npress Canvas/Play\npress Canvas/Play"), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(err.str(), "script line 2: the button at 'Canvas/Play' is not interactable\n");
}

TEST_F(ScriptDriverTest, KeysGoDownAndUpOnSuccessiveFrames) {
    struct KeyLog : Component {
        ENGINE_COMPONENT(KeyLog)
        std::vector<std::string> seen;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("down");
            if (Input::GetKeyUp(KeyCode::Escape)) seen.push_back("up");
        }
    };
    auto* keys = canvas->AddComponent<KeyLog>();
    ASSERT_EQ(driver.RunText("key Escape"), 0) << err.str();
    // Exactly two entries: the press and the release are each seen once and do not repeat on later
    // frames.
    EXPECT_EQ(keys->seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ScriptDriverTest, ExpectationsPassOrSayWhyTheyFailed) {
    auto* label = Element("Title", canvas, {0, 0}, {400, 100})->AddComponent<Text>();
    label->text = "Selamat datang";
    GameObject* button = Element("Play", canvas, {0, -200}, {200, 80});
    button->AddComponent<Button>();
    Element("Label", button, {0, 0}, {200, 80})->AddComponent<Text>()->text = "Main";
    Element("Hidden", canvas, {0, 0}, {10, 10})->SetActive(false);

    // The second line names the button, whose text sits in a child: the search for a label goes
    // below the given object.
    EXPECT_EQ(driver.RunText("expect-text Canvas/Title Selamat datang\n"
                             "expect-text Canvas/Play Main\n"
                             "expect-active Canvas/Play/Label"),
              0)
        << err.str();

    struct Case {
        const char* script;
        const char* why;
    };
    // "Selamat" fails because the whole text must match, not just its start. "Hidden" does exist,
    // so its message is about the missing label, not about a missing object.
    for (const Case& c : {
             Case{"expect-text Canvas/Title Selamat",
                  "line 1: expected text \"Selamat\" at 'Canvas/Title', found \"Selamat datang\""},
             Case{"expect-text Canvas/Nope x", "line 1: no object at 'Canvas/Nope'"},
             Case{"expect-text Canvas/Hidden x", "line 1: no label at or below 'Canvas/Hidden'"},
             Case{"expect-active Canvas/Hidden",
                  "line 1: the object at 'Canvas/Hidden' is not active"},
             Case{"expect-scene Menu", "line 1: expected scene 'Menu', found 'Untitled'"},
             Case{"press Canvas/Title", "line 1: the object at 'Canvas/Title' has no button"},
         }) {
        // The stream collects the messages of all runs, so it is emptied before each exact
        // comparison.
        err.str("");
        EXPECT_EQ(driver.RunText(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), std::string("script ") + c.why + "\n");
    }
}

TEST_F(ScriptDriverTest, ARunStopsAtTheFirstFailure) {
    EXPECT_EQ(driver.RunText("frames 2\nexpect-active Canvas/Nope\nframes 5"), 1);
    EXPECT_EQ(Time::FrameCount(), 2u);
    err.str("");
    EXPECT_EQ(driver.RunText("frames 1\nfly away"), 1);  // parsed first: nothing ran
    EXPECT_EQ(Time::FrameCount(), 2u);
    EXPECT_EQ(err.str(), "script line 2: unknown command 'fly'\n");
}

TEST_F(ScriptDriverTest, AQuitIsAFailureOnlyWhileCommandsAreLeft) {
    auto* quit = Element("Quit", canvas, {0, 0}, {100, 100})->AddComponent<Button>();
    quit->onClick += [] { Engine::Current().RequestQuit(); };
    // The quit comes from the last command, so nothing is left undone and the run counts as
    // passed.
    EXPECT_EQ(driver.RunText("expect-active Canvas\npress Canvas/Quit"), 0) << err.str();
    EXPECT_EQ(driver.RunText("press Canvas/Quit\n\nexpect-active Canvas"), 1);
    EXPECT_EQ(err.str(),
              "script line 1: the app quit; the commands from line 3 on did not run\n");
}

TEST_F(ScriptDriverTest, WaitAndFramesStepSixtiethsOfASecond) {
    int hooked = 0;
    // The hook runs once per frame, whichever command steps it.
    driver.SetFrameHook([&hooked] { ++hooked; });
    ASSERT_EQ(driver.RunText("frames 3\nwait 0.5"), 0);
    // 3 frames plus 0.5 * 60 = 30 frames. Engine time follows from the count alone: 33 / 60 = 0.55
    // s.
    EXPECT_EQ(Time::FrameCount(), 33u);
    EXPECT_EQ(hooked, 33);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 33.0 / 60.0, 1e-5);
    // A frame count this large is refused before the first frame, so the counter stays at 33.
    EXPECT_EQ(driver.RunText("frames 100000000"), 1);
    EXPECT_EQ(Time::FrameCount(), 33u);
}

TEST_F(ScriptDriverTest, WaitRealPacesTheSameFramesToTheWallClock) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(driver.RunText("wait-real 0.25"), 0);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(Time::FrameCount(), 15u);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.25, 1e-5);
    EXPECT_GE(wall, 0.24);
    // Paced, not stalled; the bound holds on a loaded or emulated machine too.
    EXPECT_LT(wall, testing_support::REAL_WAIT_SECONDS / 2);
    EXPECT_EQ(driver.RunText("wait-real -1"), 1);
}

TEST_F(ScriptDriverTest, ScreenshotsGoToTheFolderAsPng) {
    testing_support::TempDir dir;
    std::vector<std::string> written;
    // Screenshots need both a folder and a writer. The folder is checked first, and each missing
    // part has its own message.
    EXPECT_EQ(driver.RunText("screenshot start"), 1);
    EXPECT_EQ(err.str(), "script line 1: no screenshot folder was given\n");
    driver.SetScreenshotFolder(dir.String() + "/shots");
    err.str("");
    EXPECT_EQ(driver.RunText("screenshot start"), 1);
    EXPECT_EQ(err.str(), "script line 1: screenshots cannot be taken in this run\n");
    // The writer receives the full path, with the folder in front and ".png" added to the script's
    // name. Its result tells the driver whether the picture was written.
    driver.SetScreenshotWriter([&](const std::string& path) {
        written.push_back(path);
        return true;
    });
    ASSERT_EQ(driver.RunText("screenshot start\nscreenshot \"after tap\""), 0) << err.str();
    EXPECT_EQ(written, (std::vector<std::string>{dir.String() + "/shots/start.png",
                                                 dir.String() + "/shots/after tap.png"}));
}

TEST_F(ScriptDriverTest, DumpListsEveryObjectWithItsRectangleInReferenceUnits) {
    // The centre is at 540 - 340 = 200 across and 960 - 860 = 100 down. Taking off half the size,
    // (100, 50), gives the top left corner (100, 50) seen in the dump.
    GameObject* play = Element("Play", canvas, {-340, 860}, {200, 100});
    play->AddComponent<Image>();
    play->AddComponent<Button>()->interactable = false;
    Element("Label", play, {0, 0}, {200, 100})->AddComponent<Text>()->text =
        "Main \"lagi\"\nsekali";
    // Inactive objects are listed too, marked active=False and with their rectangle.
    play->Find("Label")->SetActive(false);

    ASSERT_EQ(driver.RunText("dump"), 0) << err.str();
    // Parents come before their children. The quotes and the newline in the label are escaped, so
    // each object stays on one line.
    EXPECT_EQ(out.str(),
              "Canvas active=True components=[Canvas,PointerLog] rect=(0, 0, 1080, 1920)\n"
              "Canvas/Play active=True components=[Image,Button] rect=(100, 50, 200, 100) "
              "interactable=False\n"
              "Canvas/Play/Label active=False components=[Text] rect=(100, 50, 200, 100) "
              "text=\"Main \\\"lagi\\\"\\nsekali\"\n");
}

}  // namespace
}  // namespace engine
