// The view of one math-cross tile: its text and a background tinted by the tile's state, short
// tweens that carry it to its square or tray place, and the drag handle of a tile the player may
// move.
//
// Colours follow (IsLocked, IsCorrect) in one of two palettes. The standard one: a fixed tile is
// yellow until its equation holds and then green with black text; a placed or tray tile is green
// with dark-green text, and red with black text when it stands in a complete but wrong equation.
// The readable one (the pupil's "Warna mudah dibaca" switch, ReadableColors.h) tells fixed,
// placed and tray tiles apart by lightness (dark, mid blue, white) and right from wrong by blue
// against orange, which the common colour blindnesses keep apart; every text in it has at least
// 4.5 : 1 contrast. Colours are refreshed every time the tile's check result is written, when the
// tile is locked, when it changes container and when the pupil switches palettes.
//
// Right and wrong never rest on colour alone: a tile that turns wrong gives a short shake and
// shows its mark (`_wrongMark`) for as long as it stays wrong.
//
// Signs are shown the way school books write them (× and ÷); the model keeps "x" and "/".
//
// Invariants: the view follows exactly one tile for its whole life. A tile that is locked when the
// view is made gets no drag handle; Lock() takes the handle away from a tile locked later (by the
// lamp), at once for pointer input and by the end of the frame as a component. One move tween and
// one scale tween run at most; a new move, or the start of a drag, ends the running one. A
// duration of 0 or less places at once. The view stops listening to the tile and to its handle
// when it is destroyed.
//
// Designer fields: `_bgImage` (the background image, which should be the raycast target of the
// tile's root element so a press finds the drag handle), `_valueTxt` (the label) and `_wrongMark`
// (optional: an element shown while the tile is wrong, inactive in the blueprint).
#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Ui.h"
#include "game/TouchInput.h"
#include "mathcross/model/Cell.h"

namespace morvik::mathcross {

class CellView : public engine::Component {
    ENGINE_COMPONENT(CellView)

    struct TileColors {
        engine::Color Background;
        engine::Color Text;
    };
    // One palette: a row per tile state. A tray tile is never locked and always correct.
    struct TilePalette {
        TileColors LockedCorrect;
        TileColors LockedUncorrect;
        TileColors UnlockedCorrect;
        TileColors UnlockedUncorrect;
        TileColors InTray;

        constexpr const TileColors& For(bool isLocked, bool isCorrect, bool inTray) const {
            if (isLocked) return isCorrect ? LockedCorrect : LockedUncorrect;
            if (inTray) return InTray;
            return isCorrect ? UnlockedCorrect : UnlockedUncorrect;
        }
    };
    // The dark green of a placed or tray tile's number is darker than half green (0.4, not 0.5):
    // at half it read at 3.8 : 1 on the green, too faint for a child; at 0.4 it reads at 5.3 : 1
    // and is still the same dark green.
    static constexpr TilePalette StandardPalette{
        {{0, 1, 0, 1}, {0, 0, 0, 1}},
        {{1, 0.92156863f, 0.015686275f, 1}, {0, 0, 0, 1}},
        {{0, 1, 0, 1}, {0, 0.4f, 0, 1}},
        // Red text on this red would hide the number: black keeps it readable.
        {{1, 0, 0, 1}, {0, 0, 0, 1}},
        {{0, 1, 0, 1}, {0, 0.4f, 0, 1}},
    };
    static constexpr TilePalette ReadablePalette{
        {engine::Color::Hex(0x0B4F8A), engine::Color::White()},
        {engine::Color::Hex(0x3B4A5C), engine::Color::White()},
        {engine::Color::Hex(0x8CC8F0), engine::Color::Hex(0x0B2A4A)},
        {engine::Color::Hex(0xE66100), engine::Color::Black()},
        {engine::Color::White(), engine::Color::Hex(0x2F3A4A)},
    };
    static constexpr const TilePalette& PaletteFor(bool readable) {
        return readable ? ReadablePalette : StandardPalette;
    }
    // The label of a tile value text: the school signs for multiplication and division.
    static std::string DisplayText(const std::string& valueString);

    static constexpr float SHAKE_DURATION = 0.4f;
    static constexpr float SHAKE_DEGREES = 12;

    engine::Handle<engine::Image> _bgImage;  // designer-set
    engine::Handle<engine::Text> _valueTxt;  // designer-set
    engine::Handle<engine::GameObject> _wrongMark;  // designer-set, optional

    const CellPtr& Model() const { return _model; }
    // The drag handle; nullptr for a locked tile.
    framework::Touchable* GetTouchable() const { return _touchable.Get(); }

    // Follows `tile`: text, colours, and a drag handle when the tile is not locked.
    void Init(CellPtr tile);
    // The tile has become fixed: no more drags, and the colours of a fixed tile.
    void Lock();
    // The container view that now holds the tile: the tray, or the board.
    void SetInTray(bool inTray);
    // Whether the tile shows itself wrong now (its colours, its mark).
    bool ShowsWrong() const { return _showsWrong; }

    void ToAnchorPosition(engine::Vec2 position, float duration);
    void ToLocalPosition(engine::Vec3 position, float duration);
    void ToScale(engine::Vec3 scale, float duration);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnPaletteChange(bool readable);
    void Shake();
    void OnBegan(framework::Touchable* touchable, const engine::PointerEventData& data);
    engine::Action<framework::Touchable*, const engine::PointerEventData&> BeganAction();
    void StopListening();
    void DropTouchable();

    CellPtr _model;
    engine::TweenHandle _moveTween;
    engine::TweenHandle _scaleTween;
    engine::TweenHandle _shakeTween;
    bool _inTray = false;
    bool _showsWrong = false;
    bool _shookForWrong = false;
    bool _isListeningPalette = false;
    engine::Handle<framework::Touchable> _touchable;
};

}  // namespace morvik::mathcross
