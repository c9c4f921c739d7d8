/*
 * Turns anchors, pivot, size delta and anchored position into rectangles and matrices, caching
 * nothing. Size and position both need the parent's size, which is resolved recursively up to a
 * root that takes its parent's size as zero. World-space queries multiply local matrices along the
 * same chain, and the setters solve the same equations backwards for the stored fields.
 */
#include "engine/core/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {

// The right operand acts first: (m * o).Apply(p) equals m.Apply(o.Apply(p)).
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b,          b * o.a + d * o.b,          a * o.c + c * o.d,
            b * o.c + d * o.d,          a * o.tx + c * o.ty + tx,   b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A zero scale has no inverse; the all-zero map sends every point to the origin instead of
    // dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D Affine2D::Trs(Vec2 t, float degrees, Vec2 s) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

void RectTransform::CopySettingsFrom(const RectTransform& other) {
    // The defaulted assignment overwrites _owner too, so it is saved and put back.
    GameObject* owner = _owner;
    *this = other;
    _owner = owner;
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = _owner ? _owner->Parent() : nullptr;
    return parent ? &parent->Rect() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    if (auto* parent = ParentRect()) return parent->Size();
    return {0, 0};
}

Vec2 RectTransform::ParentPivot() const {
    if (auto* parent = ParentRect()) return parent->pivot;
    return {0.5f, 0.5f};
}

RectF RectTransform::Rect() const {
    Vec2 parent = ParentSize();
    Vec2 size{parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 parent = ParentSize();
    // Inverse of Rect(): under an 800 wide parent with anchors 0 to 1, a width of 700 gives a
    // sizeDelta of -100.
    sizeDelta = {size.x - parent.x * (anchorMax.x - anchorMin.x),
                 size.y - parent.y * (anchorMax.y - anchorMin.y)};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // Moves the lower-left edges and leaves the upper-right ones in place. With pivot 0.5,
    // sizeDelta 100 and position 0, raising the minimum from -50 to -30 gives sizeDelta 80 and
    // position 10, so the maximum stays at 50.
    Vec2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vec2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vec2{offset.x * pivot.x, offset.y * pivot.y};
}

Vec2 RectTransform::AnchorReferenceOffset() const {
    Vec2 parent = ParentSize();
    Vec2 pp = ParentPivot();
    // The pivot picks a point between the anchors. With both anchors at 0 and a parent 800 wide
    // with pivot 0.5, the offset is -400, the parent's left edge.
    Vec2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {parent.x * (anchor.x - pp.x), parent.y * (anchor.y - pp.y)};
}

Vec3 RectTransform::LocalPosition() const {
    return Vec3(AnchorReferenceOffset() + anchoredPosition, positionZ);
}

void RectTransform::SetLocalPosition(Vec3 position) {
    anchoredPosition = position.XY() - AnchorReferenceOffset();
    positionZ = position.z;
}

Affine2D RectTransform::LocalMatrix() const {
    return Affine2D::Trs(LocalPosition().XY(), localEulerAngles.z, {localScale.x, localScale.y});
}

Affine2D RectTransform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    // Each ancestor multiplies from the left because its map applies after those below it.
    for (auto* p = ParentRect(); p; p = p->ParentRect()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 RectTransform::Position() const {
    Vec2 p = LocalToWorld().Apply({0, 0});
    return {p.x, p.y, positionZ};
}

void RectTransform::SetPosition(Vec3 world) {
    Vec2 local = world.XY();
    if (auto* parent = ParentRect()) local = parent->WorldToLocal().Apply(local);
    // Only x and y go through the parent's inverse; z is stored unchanged, matching what
    // Position() returns.
    SetLocalPosition({local.x, local.y, world.z});
}

Vec3 RectTransform::LossyScale() const {
    Vec3 s = localScale;
    // A plain product per axis that ignores rotation.
    for (auto* p = ParentRect(); p; p = p->ParentRect()) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
        s.z *= p->localScale.z;
    }
    return s;
}

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
    RectF r = Rect();
    Affine2D m = LocalToWorld();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.y + r.height});
    corners[2] = m.Apply({r.x + r.width, r.y + r.height});
    corners[3] = m.Apply({r.x + r.width, r.y});
}

Vec2 RectTransform::WorldCenter() const { return LocalToWorld().Apply(Rect().Center()); }

}  // namespace engine
