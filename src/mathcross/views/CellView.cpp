#include "mathcross/views/CellView.h"

#include "engine/core/GameObject.h"

namespace morvik::mathcross {

using engine::PointerEventData;
using framework::Touchable;

void CellView::Init(CellPtr tile) {
    StopListening();
    DropTouchable();
    _model = std::move(tile);
    if (!_model) return;
    _model->OnChange += engine::Action<>::Bind(this, &CellView::Refresh);
    if (_valueTxt) _valueTxt->text = _model->ValueString();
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

void CellView::Refresh() {
    if (!_model) return;
    const TileColors colors = ColorsFor(_model->IsLocked, _model->IsCorrect());
    if (_bgImage) _bgImage->color = colors.Background;
    if (_valueTxt) _valueTxt->color = colors.Text;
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
