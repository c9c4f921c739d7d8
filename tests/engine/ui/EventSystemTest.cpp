#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

// Writes every notification it hears as "name:pointer".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public ICancelHandler {
    ENGINE_COMPONENT(PointerRecorder)
    std::vector<std::string>* log = nullptr;
    std::vector<Vec2> dragPositions;

    // Builds entries such as "Tile.down:1" from the owner's name, the notification and the pointer
    // id. With no log set the call does nothing, so a Recorder can be added before it is given
    // one.
    void Note(const char* what, int pointer) {
        if (log) log->push_back(Owner()->Name() + "." + what + ":" + ToText(pointer));
    }
    void OnPointerDown(const PointerEventData& d) override { Note("down", d.pointerId); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d.pointerId); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d.pointerId); }
    void OnPointerEnter(const PointerEventData& d) override { Note("enter", d.pointerId); }
    void OnPointerExit(const PointerEventData& d) override { Note("exit", d.pointerId); }
    void OnBeginDrag(const PointerEventData& d) override { Note("begin", d.pointerId); }
    void OnDrag(const PointerEventData& d) override {
        Note("drag", d.pointerId);
        dragPositions.push_back(d.position);
    }
    void OnEndDrag(const PointerEventData& d) override { Note("end", d.pointerId); }
    void OnCancel(const BaseEventData& d) override {
        // Cancel arrives by two routes. A cancelled touch brings pointer data and logs its id,
        // while the cancel key brings none, the cast gives null and -99 is logged, an id that no
        // test gives to a pointer.
        auto* pointer = dynamic_cast<const PointerEventData*>(&d);
        Note("cancel", pointer ? pointer->pointerId : -99);
    }
};

// Only catches the pointer.
class Plain : public Graphic {
    ENGINE_COMPONENT(Plain)
};

class EventSystemTest : public EngineTest {
protected:
    // The system is created before anything else, which makes it the current one when a test adds
    // a second system. Canvas and elements come later and rely on the screen size set here for
    // their pixel positions.
    EventSystemTest() {
        engine.SetScreenSize({1080, 1920});  // one reference unit is one pixel
        system = Make("EventSystem")->AddComponent<EventSystem>();
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // An element centred at (x, y) screen pixels.
    GameObject* Element(const std::string& name, Vec2 centre, Vec2 size,
                        GameObject* parent = nullptr, bool record = true) {
        GameObject* go = Make(name, parent ? parent : canvas);
        go->Rect().sizeDelta = size;
        go->Rect().SetPosition({centre.x, centre.y, 0});
        go->AddComponent<Image>();
        if (record) go->AddComponent<PointerRecorder>()->log = &log_;
        return go;
    }

    // Only queues the event. Several calls before one Frames call are handled in that frame, in
    // the order they were queued.
    void Pointer(int id, PointerPhase phase, Vec2 at) { Input::QueuePointer({id, phase, at}); }
    // Press and release fall in the same frame, so a tap also checks that neither is lost when
    // both arrive together. It runs the frame itself; callers can read the result at once.
    void Tap(int id, Vec2 at) {
        Pointer(id, PointerPhase::Down, at);
        Pointer(id, PointerPhase::Up, at);
        Frames(1);
    }
    // Returns the entries and clears the log, so a second call without new input gives an empty
    // list.
    std::vector<std::string> Take() {
        auto out = log_;
        log_.clear();
        return out;
    }

    EventSystem* system;
    GameObject* canvas;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, TheTopmostElementThatAcceptsInputGetsThePointer) {
    Element("Back", {500, 500}, {400, 400});
    GameObject* front = Element("Front", {500, 500}, {100, 100});
    Tap(0, {500, 500});
    // The exit after the click is part of a touch: once lifted, a finger no longer hovers. The
    // mouse, id -1, behaves differently and has its own test below.
    EXPECT_EQ(Take(), (Log{"Front.enter:0", "Front.down:0", "Front.up:0", "Front.click:0",
                           "Front.exit:0"}));
    // Front spans x 450 to 550 and Back spans 300 to 700, so 650 meets Back alone.
    Tap(0, {650, 500});  // outside the front element
    EXPECT_EQ(Take(),
              (Log{"Back.enter:0", "Back.down:0", "Back.up:0", "Back.click:0", "Back.exit:0"}));

    // What lets the pointer through to the element below, and what does not.
    struct Case {
        // Each case changes one property of the front element, taps the shared centre and then
        // undoes the change, so that the cases don't build on each other.
        const char* what;
        std::function<void()> set;
        std::function<void()> undo;
        const char* expectedTarget;
    };
    auto* image = front->GetComponent<Image>();
    const Case cases[] = {
        {"not a raycast target", [&] { image->raycastTarget = false; },
         [&] { image->raycastTarget = true; }, "Back"},
        {"group that does not block",
         [&] { front->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [&] { GameObject::DestroyImmediate(front->GetComponent<CanvasGroup>()); }, "Back"},
        {"inactive", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }, "Back"},
        {"image disabled", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); },
         "Back"},
        {"transparent colour still catches", [&] { image->color.a = 0; },
         [&] { image->color.a = 1; }, "Front"},
    };
    for (const auto& c : cases) {
        c.set();
        Tap(0, {500, 500});
        auto heard = Take();
        ASSERT_FALSE(heard.empty()) << c.what;
        // Entry 0 is the enter and entry 1 the press, so entry 1 names the element that took the
        // pointer.
        EXPECT_EQ(heard[1], std::string(c.expectedTarget) + ".down:0") << c.what;
        c.undo();
    }
}

TEST_F(EventSystemTest, RotatedRectanglesAreHitInsideTheirOwnShape) {
    // A long thin bar turned by 90 degrees stands upright.
    GameObject* bar = Element("Bar", {500, 500}, {400, 40});
    // Upright, the bar spans x 480 to 520 and y 300 to 700. A test against the unrotated box, x
    // 300 to 700 and y 480 to 520, would get both taps below wrong.
    bar->Rect().SetRotationZ(90);
    Tap(0, {500, 680});  // inside the upright bar, outside its unrotated box
    EXPECT_EQ(Take().at(1), "Bar.down:0");
    Tap(0, {680, 500});  // inside the unrotated box only
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, TheMarginsOfAFittedCanvasCatchNoPointer) {
    // The canvas is scaled by 1080 / 1920 = 0.5625, which makes it 607.5 pixels wide and leaves
    // 656.25 on either side.
    engine.SetScreenSize({1920, 1080});  // the canvas covers x 656.25 to 1263.75
    canvas->GetComponent<Canvas>()->fit = CanvasFit::FitInside;
    GameObject* wide = Element("Wide", {0, 0}, {100, 100});
    // 4000 units become 2250 pixels, more than the 1920 of the screen. The element's own rectangle
    // therefore contains the margin points, and only the canvas bounds can keep them from hitting
    // it.
    wide->Rect().sizeDelta = {4000, 4000};  // reaches far out of the canvas on every side
    wide->Rect().anchoredPosition = {0, 0};
    Tap(0, {960, 540});
    EXPECT_EQ(Take().at(1), "Wide.down:0");
    // 650 and 1270 lie just outside the two canvas edges, the other two points near the screen's
    // own edges.
    for (Vec2 margin : {Vec2{10, 540}, Vec2{650, 540}, Vec2{1270, 540}, Vec2{1910, 10}}) {
        EXPECT_EQ(EventSystem::Raycast(margin), nullptr) << margin.x;
        Tap(0, margin);
        EXPECT_TRUE(Take().empty()) << margin.x;
    }
}

TEST_F(EventSystemTest, NotificationsGoToTheNearestParentThatHandlesThem) {
    GameObject* card = Element("Card", {500, 500}, {300, 300});
    // The icon has an Image but no Recorder: it is what the pointer hits, yet it has no handler,
    // so each notification has to climb to the card.
    GameObject* icon = Element("Icon", {500, 500}, {50, 50}, card, false);
    (void)icon;
    Tap(3, {500, 500});
    EXPECT_EQ(Take(),
              (Log{"Card.enter:3", "Card.down:3", "Card.up:3", "Card.click:3", "Card.exit:3"}));
}

TEST_F(EventSystemTest, NonInteractableGroupsCatchThePointerButHearNothing) {
    Element("Back", {500, 500}, {400, 400});
    GameObject* panel = Element("Panel", {500, 500}, {200, 200});
    // Compare the group that does not block, which lets the tap through to Back. Here the panel
    // still stops the pointer, so Back stays silent too.
    panel->AddComponent<CanvasGroup>()->interactable = false;
    Tap(0, {500, 500});
    EXPECT_EQ(Take(), Log{});
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndEndAfterTheRelease) {
    Element("Tile", {300, 300}, {100, 100});
    Pointer(1, PointerPhase::Down, {300, 300});
    // The press is heard at once, but 5 pixels of travel are not yet a drag.
    Pointer(1, PointerPhase::Move, {305, 300});  // within the threshold
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Tile.enter:1", "Tile.down:1"}));
    // At 20 pixels from the press the drag begins. The move that starts it is also reported as a
    // drag, so two moves give one begin and two drags.
    Pointer(1, PointerPhase::Move, {320, 300});
    Pointer(1, PointerPhase::Move, {330, 300});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Tile.begin:1", "Tile.drag:1", "Tile.drag:1"}));
    // The tile ends at x 350. Having taken the press and the drag, it goes on hearing them outside
    // its bounds: drag, up and end still arrive, but no click, as the release is not over it.
    Pointer(1, PointerPhase::Move, {500, 300});  // off the tile: it is left
    Pointer(1, PointerPhase::Up, {500, 300});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Tile.exit:1", "Tile.drag:1", "Tile.up:1", "Tile.end:1"}));

    // Released over the tile after a drag: still a click, as the tile took both press and drag.
    Pointer(1, PointerPhase::Down, {300, 300});
    // 340 is past the threshold but still inside the tile, which spans 250 to 350.
    Pointer(1, PointerPhase::Move, {340, 300});
    Pointer(1, PointerPhase::Up, {340, 300});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Tile.enter:1", "Tile.down:1", "Tile.begin:1", "Tile.drag:1",
                           "Tile.up:1", "Tile.click:1", "Tile.end:1", "Tile.exit:1"}));
}

// Takes only the drag, like a scrolling list behind its buttons.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler {
    ENGINE_COMPONENT(DragOnly)
    int drags = 0;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData&) override { ++drags; }
};

TEST_F(EventSystemTest, ADragTakenByAParentEndsThePressWithoutAClick) {
    GameObject* list = Element("List", {500, 500}, {600, 600}, nullptr, false);
    // The list handles the drag but neither press nor click, and the button inside it handles the
    // press but no drag. The two therefore have different owners, unlike the tile above.
    auto* scroller = list->AddComponent<DragOnly>();
    GameObject* item = Make("Item", list);
    item->Rect().sizeDelta = {100, 100};
    item->AddComponent<Image>();
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    Pointer(0, PointerPhase::Down, {500, 500});
    Pointer(0, PointerPhase::Move, {500, 560});
    // The release is back over the button, so the missing click comes from the drag having ended
    // the press, not from where the finger was lifted.
    Pointer(0, PointerPhase::Up, {500, 500});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scroller->drags, 1);
    // A plain tap afterwards shows that the ended press leaves nothing behind that would block the
    // next one.
    Tap(0, {500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TwoPointersAreFollowedApart) {
    GameObject* a = Element("A", {200, 200}, {300, 300});
    GameObject* b = Element("B", {800, 200}, {300, 300});
    Pointer(0, PointerPhase::Down, {200, 200});
    Pointer(1, PointerPhase::Down, {800, 200});
    Pointer(0, PointerPhase::Move, {200, 260});
    Pointer(1, PointerPhase::Move, {800, 140});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.enter:0", "A.down:0", "B.enter:1", "B.down:1", "A.begin:0",
                           "A.drag:0", "B.begin:1", "B.drag:1"}));
    Pointer(1, PointerPhase::Up, {800, 140});
    Pointer(0, PointerPhase::Move, {200, 300});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"B.up:1", "B.click:1", "B.end:1", "B.exit:1", "A.drag:0"}));
    EXPECT_EQ(a->GetComponent<PointerRecorder>()->dragPositions.back(), (Vec2{200, 300}));
    EXPECT_EQ(b->GetComponent<PointerRecorder>()->dragPositions.back(), (Vec2{800, 140}));
    Pointer(0, PointerPhase::Up, {200, 300});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.up:0", "A.click:0", "A.end:0", "A.exit:0"}));
}

TEST_F(EventSystemTest, WithoutMultiTouchASecondFingerIsIgnoredUntilItIsLifted) {
    Element("A", {200, 200}, {100, 100});
    Element("B", {800, 200}, {100, 100});
    Input::multiTouchEnabled = false;
    Pointer(0, PointerPhase::Down, {200, 200});
    // The whole sequence of the second finger, down, move and up, comes while the first is held,
    // so B hears none of it.
    Pointer(1, PointerPhase::Down, {800, 200});
    Pointer(1, PointerPhase::Move, {800, 260});
    Pointer(1, PointerPhase::Up, {800, 260});
    Pointer(0, PointerPhase::Up, {200, 200});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.enter:0", "A.down:0", "A.up:0", "A.click:0", "A.exit:0"}));
    // The same id 1 is now accepted: what counts is whether another finger is down, not the number
    // of the finger.
    Tap(1, {800, 200});  // the only finger now
    EXPECT_EQ(Take().at(1), "B.down:1");
}

TEST_F(EventSystemTest, ACancelledTouchEndsItsPressAndDragWithoutAClick) {
    Element("Tile", {300, 300}, {100, 100});
    Pointer(2, PointerPhase::Down, {300, 300});
    Pointer(2, PointerPhase::Move, {300, 340});
    // The point is still over the tile, where an ordinary release would click. Up and end are sent
    // all the same, so handlers can close what the press and the drag opened.
    Pointer(2, PointerPhase::Cancel, {300, 340});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Tile.enter:2", "Tile.down:2", "Tile.begin:2", "Tile.drag:2",
                           "Tile.cancel:2", "Tile.up:2", "Tile.end:2", "Tile.exit:2"}));
}

TEST_F(EventSystemTest, TheMouseKeepsHoveringAfterItsRelease) {
    Element("Tile", {300, 300}, {100, 100});
    Pointer(-1, PointerPhase::Move, {300, 300});
    Pointer(-1, PointerPhase::Down, {300, 300});
    Pointer(-1, PointerPhase::Up, {300, 300});
    Frames(1);
    // There is no exit at the end, as there would be for a touch: the mouse is still over the
    // tile.
    EXPECT_EQ(Take(), (Log{"Tile.enter:-1", "Tile.down:-1", "Tile.up:-1", "Tile.click:-1"}));
    EXPECT_TRUE(system->IsPointerOverGameObject(-1));
    // With no button held, moving off brings the exit and no drag.
    Pointer(-1, PointerPhase::Move, {600, 300});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Tile.exit:-1"}));
}

TEST_F(EventSystemTest, RootCanvasesStackBySortingOrder) {
    // A later root canvas with a lower sorting order lies below the first one.
    GameObject* overlay = Make("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = -1;
    Element("Under", {500, 500}, {100, 100}, overlay);
    Element("Over", {500, 500}, {100, 100});
    Tap(0, {500, 500});
    EXPECT_EQ(Take().at(1), "Over.down:0");
}

TEST_F(EventSystemTest, OnlyTheFirstEnabledSystemWorks) {
    // Both systems are enabled for the first tap. If both handled the input, the five entries of a
    // tap would come twice.
    auto* second = Make("Second")->AddComponent<EventSystem>();
    Element("Tile", {300, 300}, {100, 100});
    Tap(0, {300, 300});
    EXPECT_EQ(Take().size(), 5u);  // heard once, not twice
    EXPECT_EQ(EventSystem::Current(), system);
    // Disabling the first hands the work to the second without further setup, and the next tap is
    // heard in full.
    system->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), second);
    Tap(0, {300, 300});
    EXPECT_EQ(Take().size(), 5u);
}

// Adds buttons that record their clicks by name. They are made without a Recorder, so the tests
// check clicks, tint or selection and not the notification log.
class ButtonTest : public EventSystemTest {
protected:
    Button* MakeButton(const std::string& name, Vec2 centre) {
        GameObject* go = Element(name, centre, {160, 80}, nullptr, false);
        auto* button = go->AddComponent<Button>();
        // The name is captured by value because the parameter is gone by the time a click runs the
        // handler.
        button->onClick += [this, name] { clicks.push_back(name); };
        return button;
    }
    std::vector<std::string> clicks;
};

TEST_F(ButtonTest, ColourTransitionFollowsTheButtonsState) {
    Button* button = MakeButton("Ok", {500, 500});
    auto* image = button->Owner()->GetComponent<Image>();
    // A base colour of its own lets the test tell apart the image's colour, which must stay, and
    // the tint, which the button changes.
    image->color = Color::Hex(0x3366CC);
    const ColorBlock& c = button->colors;
    Frames(1);
    EXPECT_EQ(image->tint, c.normalColor);
    // The mouse is used because its hover can be seen without a press.
    Pointer(-1, PointerPhase::Move, {500, 500});
    Frames(1);
    EXPECT_EQ(image->tint, c.highlightedColor);
    Pointer(-1, PointerPhase::Down, {500, 500});
    Frames(1);
    EXPECT_EQ(image->tint, c.pressedColor);
    Pointer(-1, PointerPhase::Move, {900, 900});  // held, but off the button
    Frames(1);
    EXPECT_EQ(image->tint, c.highlightedColor);  // still selected by the press
    // Released away from the button, so the press ends without a click.
    Pointer(-1, PointerPhase::Up, {900, 900});
    Frames(1);
    EXPECT_TRUE(clicks.empty());
    button->interactable = false;
    Frames(1);
    EXPECT_EQ(image->tint, c.disabledColor);
    EXPECT_EQ(image->color, Color::Hex(0x3366CC));  // the designer's colour stays
    // The drawn colour is the product of colour and tint, channel by channel; blue stands for the
    // rest.
    EXPECT_EQ(image->DrawColor().b, Color::Hex(0x3366CC).b * c.disabledColor.b);
}

TEST_F(ButtonTest, ClicksNeedAnInteractableButtonInInteractableGroups) {
    Button* button = MakeButton("Ok", {500, 500});
    Tap(0, {500, 500});
    EXPECT_EQ(clicks, (Log{"Ok"}));
    button->interactable = false;
    Tap(0, {500, 500});
    // Made interactable again, so that the next refusal can only be due to the group.
    button->interactable = true;
    // The group sits on the canvas, above the button, so this checks that the button heeds its
    // parents' groups as well as its own flag.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(0, {500, 500});
    // Both refused taps left the list at one entry.
    EXPECT_EQ(clicks, (Log{"Ok"}));
    group->interactable = true;
    Tap(0, {500, 500});
    EXPECT_EQ(clicks, (Log{"Ok", "Ok"}));
}

TEST_F(ButtonTest, PressSelectsAndTheKeysNavigateAndSubmit) {
    Button* left = MakeButton("Left", {200, 1000});
    Button* middle = MakeButton("Middle", {500, 1000});
    MakeButton("Right", {800, 1000});
    MakeButton("Up", {520, 1400});
    // Seen from Middle this one lies at (60, 300) and "Up" at (20, 400). The first step up lands
    // here, and from here "Up" is still 100 higher, so a second step reaches it.
    MakeButton("FarRightUp", {560, 1300});  // closer upwards than "Up" but off to the side
    // Press and release get a frame each, so that pressing the same key again counts as a new
    // press.
    auto key = [&](KeyCode k) {
        Input::QueueKey({k, true});
        Frames(1);
        Input::QueueKey({k, false});
        Frames(1);
    };
    auto selected = [&] {
        GameObject* s = system->CurrentSelectedGameObject();
        return s ? s->Name() : std::string("-");
    };
    // With nothing selected the first move selects the first button.
    key(KeyCode::Right);
    EXPECT_EQ(selected(), "Left");
    key(KeyCode::Right);
    EXPECT_EQ(selected(), "Middle");
    key(KeyCode::Right);
    EXPECT_EQ(selected(), "Right");
    key(KeyCode::Right);  // nothing further: the selection stays
    EXPECT_EQ(selected(), "Right");
    // The tap both selects Middle and clicks it, which is the first entry in the clicks checked
    // below.
    Tap(0, {500, 1000});
    EXPECT_EQ(selected(), "Middle");
    key(KeyCode::Up);
    EXPECT_EQ(selected(), "FarRightUp");
    key(KeyCode::Up);
    EXPECT_EQ(selected(), "Up");
    // Submitting raises the same onClick as a tap. The moves before it add no clicks.
    key(KeyCode::Return);
    EXPECT_EQ(clicks, (Log{"Middle", "Up"}));
    // A non-interactable button is skipped.
    middle->interactable = false;
    // From Left, with Middle ruled out, Right lies 600 straight across. FarRightUp is nearer in a
    // straight line, about 469 away at (360, 300), but too far off the axis to win.
    system->SetSelectedGameObject(left->Owner());
    key(KeyCode::Right);
    EXPECT_EQ(selected(), "Right");
    // A press on nothing clears the selection.
    Tap(0, {1000, 100});
    EXPECT_EQ(selected(), "-");
}

TEST_F(EventSystemTest, CancelGoesToTheSelection) {
    GameObject* panel = Element("Panel", {500, 500}, {100, 100});
    // The selection is set directly and no pointer event is queued, so the cancel is the single
    // entry and carries no pointer id.
    system->SetSelectedGameObject(panel);
    Input::QueueKey({KeyCode::Escape, true});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Panel.cancel:-99"}));
}

TEST_F(ButtonTest, AnArrowPressedAndReleasedWithinOneFrameStillMovesTheSelection) {
    MakeButton("First", {200, 1000});
    MakeButton("Second", {500, 1000});
    for (const char* expected : {"First", "Second"}) {
        Input::QueueKey({KeyCode::Right, true});
        Input::QueueKey({KeyCode::Right, false});
        Frames(1);
        ASSERT_NE(system->CurrentSelectedGameObject(), nullptr);
        EXPECT_EQ(system->CurrentSelectedGameObject()->Name(), expected);
    }
}

TEST_F(ButtonTest, CancelPressesTheWayOutOfThePopUpOnTopAndIsTakenUntilReleased) {
    auto popUp = [&](const std::string& name) {
        GameObject* panel = Make(name, canvas);
        Button* close = MakeButton(name + "Close", {500, 500});
        close->Owner()->SetParent(panel);
        panel->AddConfigured<CancelTarget>([close](CancelTarget& t) { t.button = close; });
        return panel;
    };
    GameObject* settings = popUp("Settings");
    GameObject* confirm = popUp("Confirm");  // drawn later: on top
    auto escape = [&](bool down) {
        Input::QueueKey({KeyCode::Escape, down});
        Frames(1);
    };
    EXPECT_FALSE(EventSystem::CancelTaken());
    escape(true);
    EXPECT_EQ(clicks, (Log{"ConfirmClose"}));
    EXPECT_TRUE(EventSystem::CancelTaken());
    escape(false);
    EXPECT_TRUE(EventSystem::CancelTaken()) << "a back key acting on this release must leave it";
    Frames(1);
    EXPECT_FALSE(EventSystem::CancelTaken());

    confirm->SetActive(false);  // closed: the one beneath answers now
    escape(true);
    escape(false);
    EXPECT_EQ(clicks, (Log{"ConfirmClose", "SettingsClose"}));

    // With no pop-up the press is nobody's, and a back key may act on it.
    settings->SetActive(false);
    escape(true);
    EXPECT_FALSE(EventSystem::CancelTaken());
    EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
}  // namespace engine
