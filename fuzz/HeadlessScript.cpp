// The headless script language, as a mistyped or hostile script may present it: any bytes.
//
// Checked for every input, besides not crashing or hanging:
// - every line gives at most one command or one error, in line order, and every error names a
//   line of the script;
// - every parsed command has exactly the arguments of its form, finite numbers, a whole and
//   non-negative frame count, no negative duration, a known key, and a screenshot name that is a
//   plain file name;
// - a script that parses and is short enough to run (in frames, and in seconds of real waiting)
//   goes through a small scene with a canvas and a button, ends with status 0 or 1, and asks for
//   screenshots only inside its folder.
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Ui.h"
#include "support/FuzzSupport.h"

namespace {

using engine::ScriptCommand;
using engine::ScriptDriver;
using engine::ScriptOp;

// Longer scripts are only parsed: stepping thousands of frames per input would starve the fuzzer.
constexpr int MAX_FRAMES_TO_RUN = 200;
// The same for waits on the wall clock, bounded far below the fuzzer's time limit per input: the
// driver's own limits are a user's, who may wait minutes for a download.
constexpr double MAX_REAL_SECONDS_TO_RUN = 0.5;
constexpr const char* SCREENSHOT_FOLDER = "shots";

struct Form {
    size_t leastNumbers, mostNumbers, words;
};

Form FormOf(ScriptOp op) {
    switch (op) {
        case ScriptOp::Frames:
        case ScriptOp::Wait:
        case ScriptOp::Think:
        case ScriptOp::WaitReal:
            return {1, 1, 0};
        case ScriptOp::Tap:
            return {2, 2, 0};
        case ScriptOp::Wheel:
            return {3, 3, 0};
        case ScriptOp::Drag:
        case ScriptOp::TouchDrag:
            return {4, 5, 0};
        case ScriptOp::DragObject:
        case ScriptOp::ExpectText:
            return {0, 0, 2};
        case ScriptOp::Press:
        case ScriptOp::Key:
        case ScriptOp::Screenshot:
        case ScriptOp::ExpectScene:
        case ScriptOp::ExpectActive:
            return {0, 0, 1};
        case ScriptOp::Dump:
            return {0, 0, 0};
    }
    fuzz::Fail("a command of no known kind", __FILE__, __LINE__);
}

void CheckCommand(const ScriptCommand& command) {
    Form form = FormOf(command.op);
    FUZZ_CHECK(command.numbers.size() >= form.leastNumbers);
    FUZZ_CHECK(command.numbers.size() <= form.mostNumbers);
    FUZZ_CHECK(command.words.size() == form.words);
    for (float number : command.numbers) FUZZ_CHECK(std::isfinite(number));
    switch (command.op) {
        case ScriptOp::Frames:
            FUZZ_CHECK(command.numbers[0] >= 0);
            FUZZ_CHECK(command.numbers[0] == std::floor(command.numbers[0]));
            break;
        case ScriptOp::Wait:
        case ScriptOp::Think:
            FUZZ_CHECK(command.numbers[0] >= 0);
            break;
        case ScriptOp::Drag:
        case ScriptOp::TouchDrag:
            if (command.numbers.size() == 5) FUZZ_CHECK(command.numbers[4] >= 0);
            break;
        case ScriptOp::Key:
            FUZZ_CHECK(command.key != engine::KeyCode::None);
            break;
        case ScriptOp::Screenshot: {
            const std::string& name = command.words[0];
            FUZZ_CHECK(!name.empty() && name != "." && name != "..");
            FUZZ_CHECK(name.find('/') == std::string::npos);
            FUZZ_CHECK(name.find('\0') == std::string::npos);
            break;
        }
        default:
            break;
    }
}

// The frames a command steps at most, as the driver counts them.
double FramesOf(const ScriptCommand& command) {
    const auto& n = command.numbers;
    switch (command.op) {
        case ScriptOp::Frames:
            return n[0];
        case ScriptOp::Wait:
        case ScriptOp::WaitReal:
            return std::round(n[0] / ScriptDriver::FRAME_SECONDS);
        case ScriptOp::Think:
            return std::round(n[0] / ScriptDriver::THINK_FRAME_SECONDS);
        case ScriptOp::Drag:
        case ScriptOp::TouchDrag: {
            double seconds = n.size() == 5 ? n[4] : ScriptDriver::DEFAULT_DRAG_SECONDS;
            return 2 + std::max(1.0, std::round(seconds / ScriptDriver::FRAME_SECONDS));
        }
        case ScriptOp::DragObject:
            return 2 + ScriptDriver::DRAG_OBJECT_FRAMES;
        case ScriptOp::Tap:
        case ScriptOp::Press:
        case ScriptOp::Key:
            return 2;
        default:
            return 0;
    }
}

void RunInASmallScene(const std::vector<ScriptCommand>& commands) {
    engine::Engine engine;
    engine.SetScreenSize({540, 960});
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* play = engine::GameObject::Create("Play", canvas);
    play->Rect().sizeDelta = {300, 120};
    play->AddComponent<engine::Image>();
    play->AddComponent<engine::Button>();
    engine::GameObject* title = engine::GameObject::Create("Title", canvas);
    title->AddConfigured<engine::Text>([](engine::Text& text) { text.text = "Selamat datang!"; });

    ScriptDriver driver(engine);
    std::ostringstream out, err;
    driver.SetStreams(out, err);
    driver.SetScreenshotFolder(SCREENSHOT_FOLDER);
    driver.SetScreenshotWriter([](const std::string& path) {
        const std::string prefix = std::string(SCREENSHOT_FOLDER) + "/";
        FUZZ_CHECK(path.rfind(prefix, 0) == 0);
        FUZZ_CHECK(path.find('/', prefix.size()) == std::string::npos);
        return true;
    });
    int status = driver.Run(commands);
    FUZZ_CHECK(status == 0 || status == 1);
    FUZZ_CHECK(status == 0 || !err.str().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LogCounter::Start();
    std::string_view script = fuzz::AsText(data, size);
    const int lines = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;

    engine::ScriptParse parsed = ScriptDriver::Parse(script);
    std::set<int> linesUsed;
    int previous = 0;
    for (const ScriptCommand& command : parsed.commands) {
        FUZZ_CHECK(command.line > previous && command.line <= lines);
        previous = command.line;
        FUZZ_CHECK(linesUsed.insert(command.line).second);
        CheckCommand(command);
    }
    previous = 0;
    for (const std::string& error : parsed.errors) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        int line = std::atoi(error.c_str() + 5);
        FUZZ_CHECK(line > previous && line <= lines);
        previous = line;
        FUZZ_CHECK(linesUsed.insert(line).second);
    }

    double frames = 0, realSeconds = 0;
    for (const ScriptCommand& command : parsed.commands) {
        frames += FramesOf(command);
        if (command.op == ScriptOp::WaitReal)
            realSeconds += FramesOf(command) * ScriptDriver::FRAME_SECONDS;
    }
    if (parsed.errors.empty() && frames <= MAX_FRAMES_TO_RUN &&
        realSeconds <= MAX_REAL_SECONDS_TO_RUN)
        RunInASmallScene(parsed.commands);
    return 0;
}
