/*
 * Drives touch handling with queued pointer events on a small canvas and checks what pieces and
 * their controller report. TouchTest builds the scene and logs the events of each piece as text;
 * ControllerTest adds a controller that moves a registered piece to a drag layer and makes it
 * follow the finger. Events are queued first and take effect when Frames runs, so the assertions
 * come after a frame. Positions are compared in screen pixels, although pieces are placed in the
 * units of a board scaled to half.
 */
#include "game/TouchInput.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace morvik::framework {
namespace {

using engine::GameObject;
using engine::PointerPhase;
using engine::Vec2;
using engine::Vec3;
using testing_support::EngineTest;

// Seconds per frame in the controller tests, where lift, scaling and travel depend on time.
constexpr float FRAME = 0.02f;

class TouchTest : public EngineTest {
protected:
    TouchTest() {
        engine.SetScreenSize({1080, 1920});  // reference units are pixels
        Make("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        board = Make("Board", canvas);
        board->Rect().sizeDelta = {600, 600};
        // The half scale makes board units differ from pixels: a piece at (100, 0) has its centre
        // at 540 + 100 * 0.5 = 590 across and 960 up. The tests press at that point.
        board->Rect().localScale = {0.5f, 0.5f, 1};
        layer = Make("DragLayer", canvas);
        layer->Rect().Stretch();
    }
    // A 100 × 100 piece on the board at `at` (board units); on screen it is half that size.
    Touchable* Piece(const std::string& name, Vec2 at, TouchType type = TouchType::POINTER_UP) {
        GameObject* go = Make(name, board);
        go->Rect().anchoredPosition = at;
        go->AddComponent<engine::Image>();
        auto* touchable =
            go->AddConfigured<Touchable>([type](Touchable& t) { t._touchType = type; });
        touchable->OnBegan +=
            [this](Touchable* t, const PointerEventData& d) { Note(t, "began", d); };
        touchable->OnMoved +=
            [this](Touchable* t, const PointerEventData& d) { Note(t, "moved", d); };
        touchable->OnEnded +=
            [this](Touchable* t, const PointerEventData& d) { Note(t, "ended", d); };
        return touchable;
    }
    // Gives entries such as "P.began:0", so one comparison checks the piece, the event, the
    // pointer and the order.
    void Note(Touchable* t, const char* what, const PointerEventData& d) {
        heard.push_back(t->Owner()->Name() + "." + what + ":" + engine::ToText(d.pointerId));
    }
    void Pointer(int id, PointerPhase phase, Vec2 at) {
        engine::Input::QueuePointer({id, phase, at});
    }
    // Empties the log as it returns it, so the next check sees only newer events.
    std::vector<std::string> Take() {
        auto out = heard;
        heard.clear();
        return out;
    }

    GameObject* canvas;
    GameObject* board;
    GameObject* layer;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

// One piece follows one pointer at a time, and its TouchType decides whether the release or the
// end of a drag finishes the touch. All steps of a case are queued together and handled in a
// single frame, so their order within the queue matters.
TEST_F(TouchTest, TheSinglePointerProtocol) {
    struct Step {
        int pointer;
        PointerPhase phase;
        Vec2 at;
    };
    const Vec2 on{590, 960};  // the piece's centre on screen
    const Vec2 moved{590, 1010};
    struct Case {
        const char* what;
        TouchType type;
        std::vector<Step> steps;
        Heard heard;
    };
    const Case cases[] = {
        {"tap ends a pointer-up touch",
         TouchType::POINTER_UP,
         {{0, PointerPhase::Down, on}, {0, PointerPhase::Up, on}},
         {"P.began:0", "P.ended:0"}},
        {"tap never ends a drag-end touch",
         TouchType::END_DRAG,
         {{0, PointerPhase::Down, on}, {0, PointerPhase::Up, on}},
         {"P.began:0"}},
        {"a drag-end touch ends after the release",
         TouchType::END_DRAG,
         {{0, PointerPhase::Down, on},
          {0, PointerPhase::Move, moved},
          {0, PointerPhase::Up, moved}},
         {"P.began:0", "P.moved:0", "P.ended:0"}},
        {"a pointer-up touch ends at the release",
         TouchType::POINTER_UP,
         {{0, PointerPhase::Down, on},
          {0, PointerPhase::Move, moved},
          {0, PointerPhase::Up, moved}},
         {"P.began:0", "P.moved:0", "P.ended:0"}},
        {"a second finger on the same piece is ignored",
         TouchType::POINTER_UP,
         {{0, PointerPhase::Down, on},
          {1, PointerPhase::Down, on},
          {1, PointerPhase::Move, moved},
          {1, PointerPhase::Up, moved},
          {0, PointerPhase::Up, on}},
         {"P.began:0", "P.ended:0"}},
        {"the second finger's drag end does not end a drag-end touch twice",
         TouchType::END_DRAG,
         {{0, PointerPhase::Down, on},
          {1, PointerPhase::Down, on},
          {0, PointerPhase::Move, moved},
          {1, PointerPhase::Move, moved},
          {0, PointerPhase::Up, moved},
          {1, PointerPhase::Up, moved}},
         {"P.began:0", "P.moved:0", "P.ended:0"}},
        {"a cancelled touch ends",
         TouchType::POINTER_UP,
         {{0, PointerPhase::Down, on}, {0, PointerPhase::Cancel, on}},
         {"P.began:0", "P.ended:0"}},
    };
    for (const auto& c : cases) {
        Touchable* piece = Piece("P", {100, 0}, c.type);
        Frames(1);
        for (const auto& s : c.steps) Pointer(s.pointer, s.phase, s.at);
        Frames(1);
        EXPECT_EQ(Take(), c.heard) << c.what;
        // The pointer is let go even where no end is reported, as after a tap on an END_DRAG
        // piece; otherwise the piece would ignore later fingers.
        EXPECT_EQ(piece->TouchPointerId(), TouchReceiver::INVALID_POINTER_ID) << c.what;
        // The next case puts a piece of the same name in the same place, so this one must be gone
        // at once.
        GameObject::DestroyImmediate(piece->Owner());
    }
}

TEST_F(TouchTest, NotInteractableOrDisabledPiecesLetGo) {
    Touchable* piece = Piece("P", {100, 0});
    Frames(1);
    piece->SetInteractable(false);
    Pointer(0, PointerPhase::Down, {590, 960});
    Pointer(0, PointerPhase::Up, {590, 960});
    Frames(1);
    EXPECT_EQ(Take(), Heard{});
    piece->SetInteractable(true);
    Pointer(0, PointerPhase::Down, {590, 960});
    Frames(1);
    // The log is not taken here, so the began of pointer 0 is still in it for the last check.
    EXPECT_EQ(piece->TouchPointerId(), 0);
    piece->SetEnabled(false);  // forgets its pointer, says nothing
    EXPECT_EQ(piece->TouchPointerId(), TouchReceiver::INVALID_POINTER_ID);
    piece->SetEnabled(true);
    Pointer(0, PointerPhase::Up, {590, 960});
    Pointer(3, PointerPhase::Down, {590, 960});
    Frames(1);
    // The late release of pointer 0 reports no end because the piece has forgotten that pointer,
    // and pointer 3 can start a new touch at once.
    EXPECT_EQ(Take(), (Heard{"P.began:0", "P.began:3"}));
}

// Records the controller's own events apart from the log of the pieces, so a test can tell a piece
// that reports from a controller that reacts.
class ControllerTest : public TouchTest {
protected:
    ControllerTest() {
        controller = Make("Controller", canvas)
                         ->AddConfigured<TouchableController>([this](TouchableController& c) {
                             c._touchableParent = engine::Handle<GameObject>(layer);
                         });
        controller->OnStartTouch += [this](Touchable* t, Vec2 at) {
            starts.push_back(t->Owner()->Name() + "@" + at.ToString());
        };
        controller->OnEndTouch += [this](Touchable* t) { ends.push_back(t->Owner()->Name()); };
    }
    // Position is independent of the parent, so values stay comparable when a piece moves from the
    // scaled board to the layer.
    Vec2 ScreenOf(Touchable* t) { return t->Owner()->Rect().Position().XY(); }
    TouchableController* controller;
    std::vector<std::string> starts, ends;
};

TEST_F(ControllerTest, ADragLiftsThePieceOntoTheLayerAndFollowsTheFinger) {
    Touchable* piece = Piece("A", {100, 0});
    controller->RegistrTouchable(piece);
    controller->_shiftPosition = {0, 10};
    Frames(1, FRAME);
    Pointer(0, PointerPhase::Down, {590, 960});
    Frames(1, FRAME);
    EXPECT_EQ(piece->Owner()->Parent(), layer);
    EXPECT_EQ(ScreenOf(piece), (Vec2{590, 960}));  // the same place on screen
    EXPECT_EQ(controller->CurrentTouchable(), piece);
    EXPECT_EQ(starts, std::vector<std::string>{"A@(590, 960)"});

    // The finger moves; the piece is under it (plus the growing lift) in the same frame.
    Pointer(0, PointerPhase::Move, {700, 900});
    // The step is about 125 units long (110 across, 60 down), within the 200 a piece may travel in
    // this frame, so it reaches the finger at once.
    Frames(1, FRAME);
    const Vec3 lift = controller->AddedPosition();
    // Only the sign is checked, since the lift is still growing; the next checks use its current
    // value.
    EXPECT_GT(lift.y, 0);
    EXPECT_NEAR(ScreenOf(piece).x, 700, 1e-3f);
    EXPECT_NEAR(ScreenOf(piece).y, 900 + lift.y, 1e-3f);

    // The lift reaches 10 + half the 100-unit height within 0.2 s; the scale reaches 1 in 0.3 s.
    Frames(10, FRAME);
    EXPECT_EQ(controller->AddedPosition(), (Vec3{0, 60, 0}));
    // The finger is at 900 and the full lift is 60, which puts the piece at 960.
    EXPECT_NEAR(ScreenOf(piece).y, 960, 1e-3f);
    Frames(5, FRAME);
    // This is the 17th frame since the press, 0.34 s, so the growth from the board's 0.5 to 1 has
    // had its 0.3 s.
    EXPECT_EQ(piece->Owner()->Rect().localScale, (Vec3{1, 1, 1}));

    Pointer(0, PointerPhase::Up, {700, 900});
    Frames(1, FRAME);
    EXPECT_EQ(ends, std::vector<std::string>{"A"});
    EXPECT_EQ(controller->CurrentTouchable(), nullptr);
    EXPECT_EQ(piece->Owner()->Parent(), layer);  // until its new owner takes it
    const Vec2 left = ScreenOf(piece);
    Frames(5, FRAME);
    // Nothing may go on moving the piece after the release, neither the finger's last position nor
    // a lift running back.
    EXPECT_EQ(ScreenOf(piece), left);
}

TEST_F(ControllerTest, WithoutAShiftOrWithTheMouseThePieceIsNotLifted) {
    struct Case {
        const char* what;
        int pointer;
        Vec2 shift;
    };
    for (Case c : {Case{"finger, no shift", 0, {0, 0}},
                   Case{"mouse with a shift", engine::MOUSE_POINTER_ID, {0, 10}}}) {
        Touchable* piece = Piece("A", {100, 0});
        controller->RegistrTouchable(piece);
        controller->_shiftPosition = c.shift;
        Frames(1, FRAME);
        Pointer(c.pointer, PointerPhase::Down, {590, 960});
        Pointer(c.pointer, PointerPhase::Move, {600, 1000});
        // Twelve frames are 0.24 s, longer than the 0.2 s a lift takes, so a lift that started by
        // mistake would show in full.
        Frames(12, FRAME);
        EXPECT_EQ(controller->AddedPosition(), (Vec3{0, 0, 0})) << c.what;
        EXPECT_EQ(ScreenOf(piece), (Vec2{600, 1000})) << c.what;
        Pointer(c.pointer, PointerPhase::Up, {600, 1000});
        Frames(1, FRAME);
        // The controller serves both cases, so it lets go of the piece before the piece is
        // destroyed.
        controller->UnregistrTouchable(piece, true);
        GameObject::DestroyImmediate(piece->Owner());
    }
}

TEST_F(ControllerTest, ASecondPieceTakesTheControllerOver) {
    Touchable* a = Piece("A", {100, 0});
    Touchable* b = Piece("B", {-100, 0});  // on screen at (490, 960)
    controller->RegistrTouchable(a);
    controller->RegistrTouchable(b);
    Frames(1, FRAME);
    // Each step stays within the 200 units a piece may travel in a frame of 0.02 s.
    Pointer(0, PointerPhase::Down, {590, 960});
    Pointer(0, PointerPhase::Move, {600, 800});
    // From (590, 960) to (600, 800) is about 160 units, so the first piece arrives within this one
    // frame.
    Frames(1, FRAME);
    Pointer(1, PointerPhase::Down, {490, 960});
    Frames(1, FRAME);
    EXPECT_EQ(controller->CurrentTouchable(), b);
    EXPECT_EQ(starts.size(), 2u);
    // The first finger still moves; it no longer steers anything, and the second one does.
    Pointer(0, PointerPhase::Move, {700, 700});
    Pointer(1, PointerPhase::Move, {400, 1100});
    Frames(1, FRAME);
    EXPECT_EQ(ScreenOf(b), (Vec2{400, 1100}));
    // The first piece stays where its finger had brought it before the takeover, not at that
    // finger's new place (700, 700).
    EXPECT_EQ(ScreenOf(a), (Vec2{600, 800}));
    // Letting the first piece go reports it and leaves the drag of the second one alone.
    Pointer(0, PointerPhase::Up, {700, 700});
    Frames(1, FRAME);
    // The takeover and the release together raise exactly one end for the first piece.
    EXPECT_EQ(ends, std::vector<std::string>{"A"});
    EXPECT_EQ(controller->CurrentTouchable(), b);
    Pointer(1, PointerPhase::Move, {420, 1100});
    Frames(1, FRAME);
    // The second finger must still steer after the first was lifted; a controller that cleared its
    // drag on any release would leave the piece at 400.
    EXPECT_EQ(ScreenOf(b), (Vec2{420, 1100}));
}

TEST_F(ControllerTest, RegistrationAndTeardown) {
    Touchable* piece = Piece("A", {100, 0});
    controller->RegistrTouchable(nullptr);  // nothing happens
    controller->UnregistrTouchable(nullptr, true);
    controller->RegistrTouchable(piece);
    controller->UnregistrTouchable(piece, false);
    Frames(1, FRAME);
    Pointer(0, PointerPhase::Down, {590, 960});
    Pointer(0, PointerPhase::Up, {590, 960});
    Frames(1, FRAME);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(Take(), (Heard{"A.began:0", "A.ended:0"}));  // the piece itself still reports

    controller->Init({0.5f, 0.5f, 1});
    EXPECT_EQ(layer->Rect().localScale, (Vec3{0.5f, 0.5f, 1}));
    // Back to full scale, so the drag below does not run on a shrunken layer.
    controller->Init({1, 1, 1});

    // Destroyed in the middle of a drag: the piece stays where it is and nothing is raised.
    controller->RegistrTouchable(piece);
    Pointer(0, PointerPhase::Down, {590, 960});
    Frames(1, FRAME);
    // Stops here if the drag never began, since the checks after the destruction would then pass
    // without proving anything.
    ASSERT_EQ(starts.size(), 1u);
    GameObject::Destroy(controller->Owner());
    Frames(1, FRAME);
    // Read only after the frame in which the controller goes away, so later movement can come only
    // from something left behind.
    const Vec2 place = ScreenOf(piece);
    Pointer(0, PointerPhase::Move, {100, 100});
    Pointer(0, PointerPhase::Up, {100, 100});
    Frames(3, FRAME);
    EXPECT_EQ(ScreenOf(piece), place);
    EXPECT_TRUE(ends.empty());
    // Piece adds one listener to OnBegan; a second would be the controller's, and the next press
    // would call into a destroyed object.
    EXPECT_EQ(piece->OnBegan.Count(), 1u);  // only the test's own listener is left
}

}  // namespace
}  // namespace morvik::framework
