#include "mathcross/views/CellView.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "frame/ReadableColors.h"

namespace morvik::mathcross {

using engine::PointerEventData;
using framework::Touchable;

std::string CellView::DisplayText(const std::string& valueString) {
    if (valueString == "x") return "\u00D7";
    if (valueString == "/") return "\u00F7";
    return valueString;
}

void CellView::Init(CellPtr tile) {
    StopListening();
    DropTouchable();
    _model = std::move(tile);
    if (!_model) return;
    _model->OnChange += engine::Action<>::Bind(this, &CellView::Refresh);
    if (!_isListeningPalette) {
        ReadableColors::OnChange() += engine::Action<bool>::Bind(this, &CellView::OnPaletteChange);
        _isListeningPalette = true;
    }
    if (_valueTxt) _valueTxt->text = DisplayText(_model->ValueString());
    Refresh();
    if (!_model->IsLocked) {
        Touchable* touchable = Owner()->AddComponent<Touchable>();
        touchable->OnBegan += BeganAction();
        _touchable = touchable;
    }
}

void CellView::Lock() {
    DropTouchable();
    Refresh();
}

void CellView::SetInTray(bool inTray) {
    _inTray = inTray;
    Refresh();
}

void CellView::Refresh() {
    if (!_model) return;
    const TileColors& colors =
        PaletteFor(ReadableColors::IsOn()).For(_model->IsLocked, _model->IsCorrect(), _inTray);
    if (_bgImage) _bgImage->color = colors.Background;
    if (_valueTxt) _valueTxt->color = colors.Text;
    _showsWrong = !_model->IsLocked && !_inTray && !_model->IsCorrect();
    if (engine::GameObject* mark = _wrongMark.Get()) mark->SetActive(_showsWrong);
}

// A check first calls every tile correct and then marks the wrong ones, so whether a tile has
// turned wrong is judged once the frame's changes are over.
void CellView::LateUpdate() {
    if (_showsWrong && !_shookForWrong) Shake();
    _shookForWrong = _showsWrong;
}

void CellView::OnPaletteChange(bool /*readable*/) {
    Refresh();
}

// A few quick turns about the tile's centre that die away; rotation is the one property no move
// or scale tween of the tile touches.
void CellView::Shake() {
    _shakeTween.Kill();
    engine::RectTransform* rect = &Rect();
    _shakeTween = engine::Tween::To(
        [] { return 0.0f; },
        [rect](float t) {
            const float swing = std::sin(t * 6 * std::numbers::pi_v<float>);
            rect->SetRotationZ(SHAKE_DEGREES * swing * (1 - t));
        },
        1.0f, SHAKE_DURATION, Owner());
}

engine::Action<Touchable*, const PointerEventData&> CellView::BeganAction() {
    return engine::Action<Touchable*, const PointerEventData&>::Bind(this, &CellView::OnBegan);
}

void CellView::OnBegan(Touchable*, const PointerEventData&) {
    // The finger moves the tile from now on; a move still running would fight it.
    _moveTween.Kill();
}

void CellView::ToAnchorPosition(engine::Vec2 position, float duration) {
    _moveTween.Kill();
    if (duration <= 0) {
        Rect().anchoredPosition = position;
        return;
    }
    _moveTween = engine::Tween::AnchorPos(Rect(), position, duration);
}

void CellView::ToLocalPosition(engine::Vec3 position, float duration) {
    _moveTween.Kill();
    if (duration <= 0) {
        Rect().SetLocalPosition(position);
        return;
    }
    _moveTween = engine::Tween::LocalMove(Rect(), position, duration);
}

void CellView::ToScale(engine::Vec3 scale, float duration) {
    _scaleTween.Kill();
    if (duration <= 0) {
        Rect().localScale = scale;
        return;
    }
    _scaleTween = engine::Tween::Scale(Rect(), scale, duration);
}

void CellView::OnDestroy() {
    StopListening();
    if (_isListeningPalette)
        ReadableColors::OnChange() -= engine::Action<bool>::Bind(this, &CellView::OnPaletteChange);
    _isListeningPalette = false;
    if (Touchable* touchable = _touchable.Get()) touchable->OnBegan -= BeganAction();
}

void CellView::StopListening() {
    if (_model) _model->OnChange -= engine::Action<>::Bind(this, &CellView::Refresh);
}

void CellView::DropTouchable() {
    Touchable* touchable = _touchable.Get();
    _touchable.Reset();
    if (!touchable) return;
    // Ignores the pointer from this moment, also a release later in this frame, so a tile locked
    // while held is never dropped anywhere by the player.
    touchable->SetInteractable(false);
    touchable->OnBegan -= BeganAction();
    engine::GameObject::Destroy(touchable);
}

}  // namespace morvik::mathcross
