/*
 * Feeds hand-made SDL events to SdlInput::Translate and checks what the engine's Input reports
 * after the next BeginFrame. The mouse comes in window units and fingers in fractions of the
 * window, both from the top left; both come out in screen pixels from the bottom left. SdlInput
 * remembers pressed pointers and finger ids from one frame to the next, so the order of the events
 * in a test matters.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine::sdl {
namespace {

class SdlInputTest : public testing_support::EngineTest {
protected:
    // The geometry has to be known before the first event, since positions are scaled by it and
    // flipped with the screen height of 1920.
    SdlInputTest() {
        // A 540 × 960 window on a screen with two pixels per window unit.
        input.SetGeometry({540, 960}, {1080, 1920});
    }

    // SDL_Event is a union whose motion and button members are laid out differently, so the fields
    // must be set in the member that belongs to the type. A which of SDL_TOUCH_MOUSEID marks an
    // event that SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives finger positions as fractions from 0 to 1, not in window units.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = static_cast<Uint8>(repeat);
        return e;
    }
    // The pointer events the engine takes in the next frame.
    std::vector<PointerEvent> Pointers() {
        // Each call starts a new frame, so a test can also call this just to put earlier events
        // behind it.
        Input::BeginFrame();
        return Input::FramePointerEvents();
    }

    SdlInput input;
};

TEST_F(SdlInputTest, MouseIsPointerMinusOneInScreenPixelsFromTheBottom) {
    input.Translate(Mouse(SDL_MOUSEMOTION, 5, 5));  // hovering
    input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.Translate(Mouse(SDL_MOUSEMOTION, 30, 40));
    input.Translate(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
    input.Translate(Mouse(SDL_MOUSEBUTTONUP, 30, 40));  // a second release is dropped
    auto events = Pointers();
    ASSERT_EQ(events.size(), 4u);
    for (auto& e : events) EXPECT_EQ(e.pointerId, -1);
    EXPECT_EQ(events[0].phase, PointerPhase::Move);
    // Window position (5, 5) doubles to (10, 10), and y is then counted from the bottom: 1920 - 10
    // = 1910.
    EXPECT_EQ(events[0].screenPosition, Vec2(10, 1920 - 10));
    EXPECT_EQ(events[1].phase, PointerPhase::Down);
    EXPECT_EQ(events[1].screenPosition, Vec2(20, 1920 - 40));
    EXPECT_EQ(events[2].phase, PointerPhase::Move);
    EXPECT_EQ(events[3].phase, PointerPhase::Up);
    EXPECT_EQ(events[3].screenPosition, Vec2(60, 1920 - 80));
    // The mouse goes through the same pointer events as fingers but does not count as a touch.
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
    // The finger event already reports the same touch. Taking both would press two pointers, the
    // finger's and -1, for one tap.
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEMOTION, 10, 20, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(Pointers().empty());
}

TEST_F(SdlInputTest, FingersGetSmallIdsThatAreReusedAfterRelease) {
    // SDL's finger ids can be any number, so they cannot serve as small pointer ids themselves.
    const SDL_FingerID a = 0x7FFF0001, b = 42, c = 9;
    input.Translate(Finger(SDL_FINGERDOWN, a, 0.5f, 0.25f));
    input.Translate(Finger(SDL_FINGERDOWN, b, 0.1f, 0.1f));
    input.Translate(Finger(SDL_FINGERMOTION, b, 0.2f, 0.1f));
    input.Translate(Finger(SDL_FINGERUP, a, 0.5f, 0.25f));
    input.Translate(Finger(SDL_FINGERDOWN, c, 0.9f, 0.9f));
    input.Translate(Finger(SDL_FINGERMOTION, 77, 0.9f, 0.9f));  // never went down
    auto events = Pointers();
    // Six events go in and five come out: the motion of finger 77 has no pressed pointer to belong
    // to.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].pointerId, 0);
    // x is 0.5 × 1080 = 540 and y is (1 - 0.25) × 1920 = 1440.
    EXPECT_EQ(events[0].screenPosition, Vec2(540, 1440));
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[2].pointerId, 1);
    EXPECT_EQ(events[2].phase, PointerPhase::Move);
    EXPECT_EQ(events[3].pointerId, 0);
    EXPECT_EQ(events[3].phase, PointerPhase::Up);
    EXPECT_EQ(events[4].pointerId, 0);  // the lifted finger's id is free again
    // Fingers b and c are still down.
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(SdlInputTest, LosingFocusCancelsEveryPressedPointer) {
    input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.Translate(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    input.Translate(Finger(SDL_FINGERMOTION, 5, 0.6f, 0.5f));
    // This frame takes the presses and the motion, which leaves only the cancels for the next one.
    Pointers();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Translate(focus);
    auto events = Pointers();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].pointerId, -1);
    EXPECT_EQ(events[0].phase, PointerPhase::Cancel);
    EXPECT_EQ(events[1].pointerId, 0);
    EXPECT_EQ(events[1].phase, PointerPhase::Cancel);
    // x is 0.6 × 1080 = 648 and y is (1 - 0.5) × 1920 = 960.
    EXPECT_EQ(events[1].screenPosition, Vec2(648, 960));  // where the finger last was
    EXPECT_EQ(Input::TouchCount(), 0);
    // The cancel already ended the press, so this release has nothing to match and is dropped like
    // a second release.
    input.Translate(Mouse(SDL_MOUSEBUTTONUP, 10, 20));  // the release after focus returns
    EXPECT_TRUE(Pointers().empty());
}

TEST_F(SdlInputTest, KeysMapToTheGameKeysAndBackIsEscape) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode engine;
    };
    // Several SDL keys may share one engine key, as both Enter keys do, and a key the game has no
    // use for gives None.
    for (Case c : {Case{SDLK_LEFT, KeyCode::Left}, Case{SDLK_RIGHT, KeyCode::Right},
                   Case{SDLK_UP, KeyCode::Up}, Case{SDLK_DOWN, KeyCode::Down},
                   Case{SDLK_RETURN, KeyCode::Return}, Case{SDLK_KP_ENTER, KeyCode::Return},
                   Case{SDLK_SPACE, KeyCode::Space}, Case{SDLK_ESCAPE, KeyCode::Escape},
                   Case{SDLK_AC_BACK, KeyCode::Escape}, Case{SDLK_BACKSPACE, KeyCode::Backspace},
                   Case{SDLK_TAB, KeyCode::Tab}, Case{SDLK_F5, KeyCode::None}})
        EXPECT_EQ(SdlInput::MapKey(c.sdl), c.engine) << c.sdl;

    input.Translate(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    input.Translate(Key(SDL_KEYDOWN, SDLK_AC_BACK, 1));  // auto-repeat is not a new press
    input.Translate(Key(SDL_KEYDOWN, SDLK_RIGHT));
    Input::BeginFrame();
    // Escape, here sent by the back key, triggers the Cancel button.
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // Three key events were sent, and the auto-repeat is the one left out.
    EXPECT_EQ(Input::FrameKeyEvents().size(), 2u);
    input.Translate(Key(SDL_KEYUP, SDLK_RIGHT));
    Input::BeginFrame();
    // The axis follows the keys being held, so it drops back once the release is taken in.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

}  // namespace
}  // namespace engine::sdl
