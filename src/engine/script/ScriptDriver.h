// The script driver: plays a small script against a running engine the way a pupil would use
// the app (taps, drags, buttons, keys), checks what the screens show, and takes screenshots.
// Tests and people use it to check screens without a display.
//
//     engine::ScriptDriver driver(engine);
//     driver.SetScreenshotFolder("shots");
//     driver.SetScreenshotWriter([&](const std::string& path) { return shooter.Save(path); });
//     int status = driver.RunFile("check-start.txt");  // 0: all went well, 1: it did not
//
// The script is one command per line; blank lines and lines starting with "#" are skipped, and a
// word with spaces is written in double quotes. Coordinates are in reference-resolution units
// of the first root canvas, with the origin at its top left (the engine's screen has it at the
// bottom left); paths are scene paths ("Canvas/Menu/Play"), looked up in every loaded scene.
//
//     frames N                     step N frames
//     wait SECONDS                 step SECONDS × 60 frames (rounded)
//     think SECONDS                a pupil looking at the screen before acting: the same span in
//                                  frames of THINK_FRAME_SECONDS, since nothing is done meanwhile
//     wait-real SECONDS            the same frames, each stepped at its moment on the wall clock,
//                                  for work that runs in real time (a download)
//     tap X Y                      press and release at a point
//     drag X1 Y1 X2 Y2 [SECONDS]   press, move in one step per frame, release
//     touch-drag X1 Y1 X2 Y2 [SECONDS]   the same drag with a finger
//     wheel X Y LINES              turn the mouse wheel at a point (positive: up, away)
//     drag-object PATH1 PATH2      drag from the centre of one element to the centre of another
//     press PATH                   click the button at PATH (it must be interactable)
//     key NAME                     press and release a key (Left, Right, Up, Down, Return,
//                                  Space, Escape or Back, Backspace, Tab)
//     screenshot NAME              write FOLDER/NAME.png
//     expect-scene NAME            the active scene is NAME
//     expect-text PATH TEXT        the label at PATH (or the first one below it) reads TEXT
//     expect-active PATH           the object at PATH exists and is active in the hierarchy
//     dump                         print the object tree, one object a line
//
// The pointer commands act as the mouse (pointer MOUSE_POINTER_ID), except touch-drag, which is a
// finger on a touch screen (pointer TOUCH_POINTER_ID): what follows a finger may behave otherwise
// (a dragged tile rides above a finger, so the finger does not hide it).
//
// Every frame is 1/60 s, so with the same random seed and data folder two runs of a script give
// the same frames. The whole script is parsed before anything runs: a line that does not parse
// fails the run with its line number. A failed command prints why, with its line number, and
// ends the run with status 1; so does the app quitting while commands are left.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;

enum class ScriptOp {
    Frames,
    Wait,
    Think,
    WaitReal,
    Tap,
    Drag,
    TouchDrag,
    Wheel,
    DragObject,
    Press,
    Key,
    Screenshot,
    ExpectScene,
    ExpectText,
    ExpectActive,
    Dump
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Frames;
    int line = 0;
    std::vector<float> numbers;      // coordinates, counts and durations
    std::vector<std::string> words;  // paths, names and texts
    KeyCode key = KeyCode::None;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "line N: why"
};

class ScriptDriver {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // Long enough to make a thinking pupil's seconds cheap to simulate, short enough that every
    // timer and animation still sees several frames a second.
    static constexpr float THINK_FRAME_SECONDS = 0.1f;
    static constexpr float DEFAULT_DRAG_SECONDS = 0.25f;
    static constexpr int DRAG_OBJECT_FRAMES = 12;
    static constexpr int TOUCH_POINTER_ID = 0;
    // Longer runs are refused, so a typing slip cannot hang a check for hours.
    static constexpr int MAX_FRAMES_PER_COMMAND = 60 * 60 * 10;

    explicit ScriptDriver(Engine& engine);

    static ScriptParse Parse(std::string_view script);

    void SetScreenshotFolder(std::string folder) { _screenshotFolder = std::move(folder); }
    // Writes the current frame as a PNG file at the path; false when that failed.
    void SetScreenshotWriter(std::function<bool(const std::string& path)> writer) {
        _screenshotWriter = std::move(writer);
    }
    // Called after every frame step (the headless app renders there).
    void SetFrameHook(std::function<void()> hook) { _frameHook = std::move(hook); }
    // Where dump lines and failure reasons go (standard output and standard error by default).
    void SetStreams(std::ostream& out, std::ostream& err);
    Vec2 ReferenceResolution() const { return _referenceResolution; }

    // Runs a parsed script or a script's text or file; 0 when everything passed, else 1.
    int Run(const std::vector<ScriptCommand>& commands);
    int RunText(std::string_view script);
    int RunFile(const std::string& path);

    // Reference units (origin top left) to screen pixels (origin bottom left), and back.
    Vec2 ToScreen(Vec2 reference) const;
    Vec2 ToReference(Vec2 screen) const;
    // The object at a scene path in any loaded scene; nullptr when there is none.
    GameObject* FindObject(std::string_view path) const;
    // One line of the dump for an object.
    std::string DumpLine(const GameObject& object) const;

private:
    // Empty when the command succeeded, else why it failed.
    std::string Execute(const ScriptCommand& command);
    void Step(int frames, float seconds = FRAME_SECONDS);
    void StepPaced(int frames);
    void Pointer(int pointerId, PointerPhase phase, Vec2 screen);
    void DragScreen(int pointerId, Vec2 from, Vec2 to, int moveFrames);
    float Scale() const;
    // The first root canvas of the loaded scenes: script coordinates are its reference units.
    const Canvas* FirstCanvas() const;

    Engine& _engine;
    Vec2 _referenceResolution{1080, 1920};
    std::string _screenshotFolder;
    std::function<bool(const std::string&)> _screenshotWriter;
    std::function<void()> _frameHook;
    std::ostream* _out;
    std::ostream* _err;
};

}  // namespace engine
