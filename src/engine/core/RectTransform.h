// The UI rectangle every scene object carries: anchors and pivot relative to the parent's
// rectangle, an anchored position and a size delta, plus rotation (degrees about z) and scale.
// World space is screen space in pixels with the origin at the bottom left and y up; a root
// canvas maps its reference resolution onto it. Geometry is computed from the parent chain on
// request, so it is never stale.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A 2-D affine map: (x, y) -> (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    static Affine2D Trs(Vec2 translation, float rotationDegrees, Vec2 scale);
};

struct RectF {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const RectF&) const = default;
};

class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : _owner(owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    float positionZ = 0;
    Vec3 localEulerAngles{0, 0, 0};
    Vec3 localScale{1, 1, 1};

    RectTransform(const RectTransform&) = delete;
    // Takes every setting of `other`, keeping this rectangle's owner.
    void CopySettingsFrom(const RectTransform& other);

    GameObject* Owner() const { return _owner; }
    RectTransform* ParentRect() const;

    // The rectangle in local space: its pivot is the origin.
    RectF Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    void SetSize(Vec2 size);  // keeps the anchors; sets sizeDelta so the rectangle has `size`
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretches over the whole parent rectangle with no offsets.
    void Stretch();

    Vec2 OffsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vec2 OffsetMax() const {
        return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // The pivot's position relative to the parent's pivot, in the parent's space.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    float RotationZ() const { return localEulerAngles.z; }
    void SetRotationZ(float degrees) { localEulerAngles.z = degrees; }

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    // The pivot's world position, and setting it (the parent chain stays as it is).
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vec2 corners[4]) const;
    Vec2 WorldCenter() const;

private:
    RectTransform& operator=(const RectTransform&) = default;
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;
    Vec2 AnchorReferenceOffset() const;  // from the parent's pivot to this anchor reference point

    GameObject* _owner;
};

}  // namespace engine
