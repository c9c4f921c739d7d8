#include "engine/script/ScriptDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

struct Token {
    std::string text;
    // Kept because `text` has lost its quotes, so its length no longer tells where the token ended
    // in the line.
    size_t end;  // offset in the line just behind the token
};

// Words split at blanks; a word in double quotes keeps its blanks. False on an open quote.
bool Tokenize(std::string_view line, std::vector<Token>& tokens) {
    size_t at = 0;
    while (true) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at >= line.size()) return true;
        // A quote opens a quoted word only at the start of a word; inside a bare word it is an
        // ordinary character, so a"b stays one token. An empty pair of quotes gives an empty
        // token, which still counts as an argument.
        if (line[at] == '"') {
            size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) return false;
            tokens.push_back({std::string(line.substr(at + 1, close - at - 1)), close + 1});
            at = close + 1;
        } else {
            size_t end = line.find_first_of(" \t", at);
            if (end == std::string_view::npos) end = line.size();
            tokens.push_back({std::string(line.substr(at, end - at)), end});
            at = end;
        }
    }
}

std::optional<float> ParseNumber(const std::string& text) {
    const ParsedNumber<float> parsed = engine::ParseNumber<float>(text);
    if (!parsed) return std::nullopt;
    return parsed.value;
}

// Takes the name by value because it lowers it in place; the table's names must therefore be lower
// case. Two names may share a code, as "back" and "escape" do.
std::optional<KeyCode> ParseKey(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::pair<const char*, KeyCode> keys[] = {
        {"left", KeyCode::Left},           {"right", KeyCode::Right},   {"up", KeyCode::Up},
        {"down", KeyCode::Down},           {"return", KeyCode::Return}, {"enter", KeyCode::Return},
        {"space", KeyCode::Space},         {"escape", KeyCode::Escape}, {"back", KeyCode::Escape},
        {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab}};
    for (auto& [keyName, code] : keys)
        if (name == keyName) return code;
    return std::nullopt;
}

// The argument pattern of one command. A form with words cannot also have optional numbers,
// because Parse then reads exactly `numbers` numbers and takes all the rest as words.
struct CommandForm {
    const char* name;
    ScriptOp op;
    int numbers;          // fixed count of numbers first
    int optionalNumbers;  // more numbers that may follow
    int words;            // then this many words (ExpectText: path and the rest of the line)
};

constexpr CommandForm FORMS[] = {
    {"frames", ScriptOp::Frames, 1, 0, 0},
    {"wait", ScriptOp::Wait, 1, 0, 0},
    {"think", ScriptOp::Think, 1, 0, 0},
    {"wait-real", ScriptOp::WaitReal, 1, 0, 0},
    {"tap", ScriptOp::Tap, 2, 0, 0},
    {"drag", ScriptOp::Drag, 4, 1, 0},
    {"touch-drag", ScriptOp::TouchDrag, 4, 1, 0},
    {"wheel", ScriptOp::Wheel, 3, 0, 0},
    {"drag-object", ScriptOp::DragObject, 0, 0, 2},
    {"press", ScriptOp::Press, 0, 0, 1},
    {"key", ScriptOp::Key, 0, 0, 1},
    {"screenshot", ScriptOp::Screenshot, 0, 0, 1},
    {"expect-scene", ScriptOp::ExpectScene, 0, 0, 1},
    {"expect-text", ScriptOp::ExpectText, 0, 0, 2},
    {"expect-active", ScriptOp::ExpectActive, 0, 0, 1},
    {"dump", ScriptOp::Dump, 0, 0, 0},
};

// Keeps a label with line breaks on one output line and its closing quote unambiguous: a"b comes
// out as a\"b.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// A number in reference units, rounded to a tenth so the dump does not show float noise.
std::string Tenths(float value) {
    float rounded = std::round(value * 10.0f) / 10.0f;
    // A small negative such as -0.04 rounds to minus zero, which compares equal to zero and is
    // replaced by plain zero here, so the sign does not reach the dump.
    return ToText(rounded == 0.0f ? 0.0f : rounded);
}

// Rounds rather than truncates, so float error cannot cost a frame: 0.25 s gives 15 frames. A wait
// under half a frame, such as 0.005 s, gives 0 frames.
float FramesFor(float seconds) {
    return std::round(seconds / ScriptDriver::FRAME_SECONDS);
}

}  // namespace

// The engine is held by reference and must outlive the driver. The streams are pointers so that
// SetStreams can redirect them later; streams given there must also outlive their use.
ScriptDriver::ScriptDriver(Engine& engine) : _engine(engine), _out(&std::cout), _err(&std::cerr) {}

void ScriptDriver::SetStreams(std::ostream& out, std::ostream& err) {
    _out = &out;
    _err = &err;
}

ScriptParse ScriptDriver::Parse(std::string_view script) {
    ScriptParse result;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fail = [&](const std::string& why) {
            result.errors.push_back("line " + ToText(lineNumber) + ": " + why);
        };
        std::vector<Token> tokens;
        if (!Tokenize(line, tokens)) {
            fail("a quote is not closed");
            continue;
        }
        if (tokens.empty() || tokens[0].text[0] == '#') continue;
        const CommandForm* form = nullptr;
        for (const CommandForm& candidate : FORMS)
            if (tokens[0].text == candidate.name) form = &candidate;
        if (!form) {
            fail("unknown command '" + tokens[0].text + "'");
            continue;
        }
        ScriptCommand command;
        command.op = form->op;
        command.line = lineNumber;
        const int given = static_cast<int>(tokens.size()) - 1;
        const int least = form->numbers + form->words;
        const int most = least + form->optionalNumbers;
        // The label's text is the rest of the line, blanks included.
        const bool restOfLine = form->op == ScriptOp::ExpectText;
        if (given < least || (!restOfLine && given > most)) {
            fail(std::string(form->name) + " takes " +
                 (least == most ? ToText(least) : ToText(least) + " to " + ToText(most)) +
                 " arguments, not " + ToText(given));
            continue;
        }
        bool ok = true;
        const int numberCount = form->words > 0 ? form->numbers : given;
        for (int i = 1; i <= numberCount && ok; ++i) {
            auto value = ParseNumber(tokens[static_cast<size_t>(i)].text);
            if (!value) {
                fail("'" + tokens[static_cast<size_t>(i)].text + "' is not a number");
                ok = false;
            } else {
                command.numbers.push_back(*value);
            }
        }
        if (!ok) continue;
        for (int i = numberCount + 1; i <= given; ++i)
            command.words.push_back(tokens[static_cast<size_t>(i)].text);
        if (restOfLine && given > 2) {
            // Text as written after the path, with one pair of surrounding quotes removed.
            std::string_view rest = line.substr(tokens[1].end);
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
                rest.remove_suffix(1);
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
                rest = rest.substr(1, rest.size() - 2);
            command.words.resize(1);
            command.words.emplace_back(rest);
        }
        switch (command.op) {
            case ScriptOp::Frames:
                if (command.numbers[0] < 0 ||
                    command.numbers[0] != std::floor(command.numbers[0])) {
                    fail("frames needs a whole number of frames, 0 or more");
                    ok = false;
                }
                break;
            case ScriptOp::Wait:
            case ScriptOp::Think:
            case ScriptOp::WaitReal:
            case ScriptOp::Drag:
            case ScriptOp::TouchDrag:
                if ((command.op == ScriptOp::Wait || command.op == ScriptOp::Think || command.op == ScriptOp::WaitReal ||
                     command.numbers.size() == 5) &&
                    command.numbers.back() < 0) {
                    fail("a duration cannot be negative");
                    ok = false;
                }
                break;
            case ScriptOp::Key:
                if (auto key = ParseKey(command.words[0])) {
                    command.key = *key;
                } else {
                    fail("unknown key '" + command.words[0] + "'");
                    ok = false;
                }
                break;
            case ScriptOp::Screenshot:
                if (command.words[0].find('/') != std::string::npos ||
                    !Files::StaysInside(command.words[0]) || command.words[0] == ".") {
                    fail("a screenshot name is a plain file name, not '" + command.words[0] + "'");
                    ok = false;
                }
                break;
            default:
                break;
        }
        if (ok) result.commands.push_back(std::move(command));
    }
    return result;
}

// Any parse error ends the run before the first command, so a bad script leaves the engine
// unstepped.
int ScriptDriver::RunText(std::string_view script) {
    ScriptParse parsed = Parse(script);
    if (!parsed.errors.empty()) {
        for (auto& error : parsed.errors) *_err << "script " << error << "\n";
        return 1;
    }
    return Run(parsed.commands);
}

int ScriptDriver::RunFile(const std::string& path) {
    auto text = Files::Read(path);
    if (!text) {
        *_err << "script " << path << " could not be read\n";
        return 1;
    }
    // A byte order mark would otherwise become part of the first word and make that command
    // unknown.
    return RunText(Files::StripByteOrderMark(*text));
}

int ScriptDriver::Run(const std::vector<ScriptCommand>& commands) {
    for (size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& command = commands[i];
        // A quit during the last command still passes, since nothing was left to run; earlier, it
        // fails the run and names the first line that was skipped.
        std::string failure = Execute(command);
        // Commands the app never got to are not passed: a quit before them is a failure.
        if (failure.empty() && _engine.QuitRequested() && i + 1 < commands.size())
            failure = "the app quit; the commands from line " + ToText(commands[i + 1].line) +
                      " on did not run";
        if (!failure.empty()) {
            *_err << "script line " << command.line << ": " << failure << "\n";
            return 1;
        }
    }
    return 0;
}

const Canvas* ScriptDriver::FirstCanvas() const {
    for (Scene* scene : _engine.Scenes().AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (auto* canvas = root->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

float ScriptDriver::Scale() const {
    if (const Canvas* canvas = FirstCanvas()) return canvas->ScaleFactor();
    return _engine.ScreenSize().x / _referenceResolution.x;
}

// Through the canvas's own transform, so a canvas fitted inside the screen with margins maps
// the same way it is drawn: reference (0, 0) is its top-left corner.
Vec2 ScriptDriver::ToScreen(Vec2 reference) const {
    if (const Canvas* canvas = FirstCanvas()) {
        const RectF local = canvas->Rect().Rect();
        return canvas->Rect().LocalToWorld().Apply(
            {local.x + reference.x, local.y + local.height - reference.y});
    }
    const float s = Scale();
    return {reference.x * s, _engine.ScreenSize().y - reference.y * s};
}

Vec2 ScriptDriver::ToReference(Vec2 screen) const {
    if (const Canvas* canvas = FirstCanvas()) {
        const RectF local = canvas->Rect().Rect();
        const Vec2 at = canvas->Rect().WorldToLocal().Apply(screen);
        return {at.x - local.x, local.y + local.height - at.y};
    }
    const float s = Scale();
    return {screen.x / s, (_engine.ScreenSize().y - screen.y) / s};
}

GameObject* ScriptDriver::FindObject(std::string_view path) const {
    // When several loaded scenes have the path, the first scene in the list wins.
    for (Scene* scene : _engine.Scenes().AllScenes())
        if (GameObject* found = scene->Find(path)) return found;
    return nullptr;
}

void ScriptDriver::Step(int frames, float seconds) {
    for (int i = 0; i < frames && !_engine.QuitRequested(); ++i) {
        _engine.Step(seconds);
        if (_frameHook) _frameHook();
    }
}

// Each frame waits for its moment on the wall clock, so work done in real time beside the frames
// (a download on a worker thread) sees as much time pass as the frames count. A frame that is
// late is not made up for by shorter ones: the frames stay 1/60 s each.
void ScriptDriver::StepPaced(int frames) {
    const auto start = std::chrono::steady_clock::now();
    const auto frame = std::chrono::duration<double>(FRAME_SECONDS);
    for (int i = 1; i <= frames && !_engine.QuitRequested(); ++i) {
        Step(1);
        // Each deadline is counted from the start, not from the previous frame, so small sleep
        // errors do not add up. Sleeping after the last step too makes N frames take at least N/60
        // s, unless the app quits.
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame * i));
    }
}

void ScriptDriver::Pointer(int pointerId, PointerPhase phase, Vec2 screen) {
    Input::QueuePointer({pointerId, phase, screen});
}

void ScriptDriver::DragScreen(int pointerId, Vec2 from, Vec2 to, int moveFrames) {
    Pointer(pointerId, PointerPhase::Down, from);
    Step(1);
    moveFrames = std::max(1, moveFrames);
    for (int i = 1; i <= moveFrames; ++i) {
        Pointer(pointerId, PointerPhase::Move,
                Vec2::Lerp(from, to, static_cast<float>(i) / moveFrames));
        Step(1);
    }
    Pointer(pointerId, PointerPhase::Up, to);
    Step(1);
}

std::string ScriptDriver::Execute(const ScriptCommand& command) {
    auto findActive = [this](const std::string& path, GameObject*& found) -> std::string {
        found = FindObject(path);
        if (!found) return "no object at '" + path + "'";
        if (!found->ActiveInHierarchy()) return "the object at '" + path + "' is not active";
        return {};
    };
    auto frames = [](float count) -> std::optional<int> {
        if (count > MAX_FRAMES_PER_COMMAND) return std::nullopt;
        return static_cast<int>(count);
    };
    const auto& n = command.numbers;
    switch (command.op) {
        case ScriptOp::Frames:
        case ScriptOp::Wait: {
            auto count = frames(command.op == ScriptOp::Frames ? n[0] : FramesFor(n[0]));
            if (!count) return "more than " + ToText(MAX_FRAMES_PER_COMMAND) + " frames";
            Step(*count);
            return {};
        }
        case ScriptOp::Think: {
            auto count = frames(std::round(n[0] / THINK_FRAME_SECONDS));
            if (!count) return "more than " + ToText(MAX_FRAMES_PER_COMMAND) + " frames";
            Step(*count, THINK_FRAME_SECONDS);
            return {};
        }
        case ScriptOp::WaitReal: {
            auto count = frames(FramesFor(n[0]));
            if (!count) return "more than " + ToText(MAX_FRAMES_PER_COMMAND) + " frames";
            StepPaced(*count);
            return {};
        }
        case ScriptOp::Tap: {
            Vec2 at = ToScreen({n[0], n[1]});
            Pointer(MOUSE_POINTER_ID, PointerPhase::Down, at);
            Step(1);
            Pointer(MOUSE_POINTER_ID, PointerPhase::Up, at);
            Step(1);
            return {};
        }
        case ScriptOp::Wheel: {
            const Vec2 at = ToScreen({n[0], n[1]});
            Pointer(MOUSE_POINTER_ID, PointerPhase::Move, at);
            Input::QueueScroll({{0, n[2]}, at});
            Step(1);
            return {};
        }
        case ScriptOp::Drag:
        case ScriptOp::TouchDrag: {
            auto count = frames(FramesFor(n.size() > 4 ? n[4] : DEFAULT_DRAG_SECONDS));
            if (!count) return "more than " + ToText(MAX_FRAMES_PER_COMMAND) + " frames";
            const int pointer =
                command.op == ScriptOp::TouchDrag ? TOUCH_POINTER_ID : MOUSE_POINTER_ID;
            DragScreen(pointer, ToScreen({n[0], n[1]}), ToScreen({n[2], n[3]}), *count);
            return {};
        }
        case ScriptOp::DragObject: {
            GameObject* from = nullptr;
            GameObject* to = nullptr;
            if (auto why = findActive(command.words[0], from); !why.empty()) return why;
            if (auto why = findActive(command.words[1], to); !why.empty()) return why;
            DragScreen(MOUSE_POINTER_ID, from->Rect().WorldCenter(), to->Rect().WorldCenter(),
                       DRAG_OBJECT_FRAMES);
            return {};
        }
        case ScriptOp::Press: {
            GameObject* object = nullptr;
            if (auto why = findActive(command.words[0], object); !why.empty()) return why;
            auto* button = object->GetComponent<Button>();
            if (!button) return "the object at '" + command.words[0] + "' has no button";
            if (!button->Click())
                return "the button at '" + command.words[0] + "' is not interactable";
            Step(1);
            return {};
        }
        case ScriptOp::Key:
            Input::QueueKey({command.key, true});
            Step(1);
            Input::QueueKey({command.key, false});
            Step(1);
            return {};
        case ScriptOp::Screenshot: {
            if (_screenshotFolder.empty()) return "no screenshot folder was given";
            if (!_screenshotWriter) return "screenshots cannot be taken in this run";
            if (!Files::CreateFolders(_screenshotFolder))
                return "the screenshot folder '" + _screenshotFolder + "' cannot be made";
            std::string path = _screenshotFolder + "/" + command.words[0] + ".png";
            if (!_screenshotWriter(path)) return "the screenshot '" + path + "' was not written";
            return {};
        }
        case ScriptOp::ExpectScene: {
            Scene* active = _engine.Scenes().GetActiveScene();
            std::string name = active ? active->Name() : "";
            if (name != command.words[0])
                return "expected scene '" + command.words[0] + "', found '" + name + "'";
            return {};
        }
        case ScriptOp::ExpectText: {
            GameObject* object = FindObject(command.words[0]);
            if (!object) return "no object at '" + command.words[0] + "'";
            const Text* label = object->GetComponent<Text>();
            if (!label) label = object->GetComponentInChildren<Text>(true);
            if (!label) return "no label at or below '" + command.words[0] + "'";
            if (label->text != command.words[1])
                return "expected text \"" + Escape(command.words[1]) + "\" at '" +
                       command.words[0] + "', found \"" + Escape(label->text) + "\"";
            return {};
        }
        case ScriptOp::ExpectActive: {
            GameObject* object = nullptr;
            return findActive(command.words[0], object);
        }
        case ScriptOp::Dump:
            for (Scene* scene : _engine.Scenes().AllScenes())
                for (GameObject* root : scene->GetRootGameObjects())
                    root->Walk([this](GameObject& object) { *_out << DumpLine(object) << "\n"; });
            _out->flush();
            return {};
    }
    return "unknown command";
}

std::string ScriptDriver::DumpLine(const GameObject& object) const {
    std::string line = object.Path();
    line += " active=" + ToText(object.ActiveInHierarchy());
    line += " components=[";
    bool first = true;
    for (auto& component : object.Components()) {
        // Destroyed components can still be in the list and are left out. The `first` flag, rather
        // than an index, places the commas, so skipping one leaves no stray comma.
        if (component->Life().destroyed) continue;
        if (!first) line += ",";
        line += std::string(component->TypeName());
        first = false;
    }
    line += "]";
    Vec2 corners[4];
    object.Rect().GetWorldCorners(corners);
    Vec2 low = corners[0], high = corners[0];
    // Takes the smallest upright box around all four corners, so a rotated element still gives a
    // plain rectangle.
    for (Vec2 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    const float s = Scale();
    // Screen Y grows upwards, so the top left is the lowest X with the highest Y. Sizes are only
    // divided by the scale, with no flip: at scale 0.5 on a screen 960 high, corners from (50,
    // 760) to (150, 860) print as (100, 200, 200, 200).
    Vec2 topLeft = ToReference({low.x, high.y});
    line += " rect=(" + Tenths(topLeft.x) + ", " + Tenths(topLeft.y) + ", " +
            Tenths((high.x - low.x) / s) + ", " + Tenths((high.y - low.y) / s) + ")";
    // The text and interactable parts appear only for objects that carry a label or a button
    // themselves; children have their own lines.
    if (auto* label = object.GetComponent<Text>()) line += " text=\"" + Escape(label->text) + "\"";
    if (auto* button = object.GetComponent<Button>())
        line += " interactable=" + ToText(button->IsInteractable());
    return line;
}

}  // namespace engine
