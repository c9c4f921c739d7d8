#include "engine/ui/Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

constexpr float EPSILON = 1e-6f;

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Where a ray from `from` (inside or on the unit square) at `degrees` leaves the square.
Vec2 RayExit(Vec2 from, float degrees) {
    const float dx = std::cos(Radians(degrees));
    const float dy = std::sin(Radians(degrees));
    float t = 2.0f;  // longer than any path inside the square
    // Each side the ray heads for limits t and the nearest wins: from (0.5, 0.5) at 45 degrees
    // both limits are about 0.707, giving (1, 1). The EPSILON guards are needed because the float
    // cosine of 90 degrees is not exactly 0: from x = 0, a tiny negative dx would give t = 0 and
    // end the ray at its start.
    if (dx > EPSILON) t = std::min(t, (1 - from.x) / dx);
    if (dx < -EPSILON) t = std::min(t, -from.x / dx);
    if (dy > EPSILON) t = std::min(t, (1 - from.y) / dy);
    if (dy < -EPSILON) t = std::min(t, -from.y / dy);
    return {std::clamp(from.x + dx * t, 0.0f, 1.0f), std::clamp(from.y + dy * t, 0.0f, 1.0f)};
}

// The part of the unit square seen from `centre` between the angles `from` and `to` (degrees,
// from < to, at most a full turn apart), as a fan around the centre.
std::vector<Vec2> Sector(Vec2 centre, float from, float to) {
    std::vector<Vec2> points{centre, RayExit(centre, from)};
    std::pair<float, Vec2> corners[4];
    int count = 0;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 d = corner - centre;
        // A corner that coincides with the centre, as in the quarter fills, has no direction to
        // sort by.
        if (std::abs(d.x) < EPSILON && std::abs(d.y) < EPSILON) continue;
        float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        // Moves the angle into the turn that starts at `from`, so that it compares directly with
        // `to`: with from = -270, a corner at 135 becomes -225. The second fmod is there because
        // fmod keeps the sign of its argument.
        angle = from + std::fmod(std::fmod(angle - from, 360.0f) + 360.0f, 360.0f);
        // Corners on the two bounding rays are left out, since RayExit already yields those
        // points. For a quarter from (0, 0) between 0 and 90 degrees only (1, 1) is kept, between
        // the exits (1, 0) and (0, 1).
        if (angle > from + 1e-3f && angle < to - 1e-3f) corners[count++] = {angle, corner};
    }
    // At most four corners: an insertion sort by angle.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < count; ++i) points.push_back(corners[i].second);
    points.push_back(RayExit(centre, to));
    return points;
}

struct RadialLayout {
    Vec2 centre;
    float low;  // the arc, counter-clockwise from low to high
    float high;
};

RadialLayout RadialFor(FillMethod method, int origin) {
    // Wraps any origin, negative ones included, into the four table rows: -1 picks row 3.
    const int o = ((origin % 4) + 4) % 4;
    switch (method) {
        case FillMethod::Radial90: {
            // Bottom left, top left, top right, bottom right.
            static constexpr RadialLayout layouts[4] = {
                {{0, 0}, 0, 90}, {{0, 1}, -90, 0}, {{1, 1}, 180, 270}, {{1, 0}, 90, 180}};
            return layouts[o];
        }
        case FillMethod::Radial180: {
            // Bottom, left, top, right.
            static constexpr RadialLayout layouts[4] = {{{0.5f, 0}, 0, 180},
                                                        {{0, 0.5f}, -90, 90},
                                                        {{0.5f, 1}, 180, 360},
                                                        {{1, 0.5f}, 90, 270}};
            return layouts[o];
        }
        default: {
            // Bottom, right, top, left: the fill starts at that side's direction.
            static constexpr float starts[4] = {-90, 0, 90, 180};
            // Both ends of the full turn point the same way, so the fill starts at that side
            // whether it grows down from `high` or up from `low`.
            return {{0.5f, 0.5f}, starts[o] - 360, starts[o]};
        }
    }
}

void AddFan(DrawList& out, const std::vector<Vec2>& unit, const RectF& rect, const Affine2D& m,
            Vec2 uvMin, Vec2 uvMax, Color color) {
    // Fewer than three points make no triangle; n points make n - 2, all sharing the first point,
    // so the whole outline must be visible from it.
    if (unit.size() < 3) return;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (Vec2 p : unit) {
        Vec2 local{rect.x + p.x * rect.width, rect.y + p.y * rect.height};
        // The unit square has y up but v runs down, hence 1 - p.y. Because uv follows the same
        // point as the position, a partial fill crops the picture instead of squeezing it.
        Vec2 uv{uvMin.x + (uvMax.x - uvMin.x) * p.x, uvMin.y + (uvMax.y - uvMin.y) * (1 - p.y)};
        out.vertices.push_back({m.Apply(local), uv, color});
    }
    for (uint32_t i = 1; i + 1 < unit.size(); ++i) {
        out.indices.push_back(base);
        out.indices.push_back(base + i);
        out.indices.push_back(base + i + 1);
    }
}

RectF FitAspect(RectF rect, Vec2 spriteSize, Vec2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    // A sprite relatively wider than the rectangle keeps the full width and loses height,
    // otherwise the reverse; the pivot divides the space left over. A 200 x 100 sprite in a 100 x
    // 100 rectangle becomes 50 high and, with pivot.y = 0.5, moves up by 25.
    if (spriteRatio > rect.width / rect.height) {
        const float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        const float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

Color WithOpacity(Color c, float opacity) {
    return {c.r, c.g, c.b, c.a * opacity};
}

class Builder {
public:
    explicit Builder(DrawList& out) : _out(out) {}

    void Canvas(GameObject& canvas) {
        const Affine2D m = canvas.Rect().LocalToWorld();
        _rasterScale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
        if (_rasterScale <= 0) return;
        Walk(canvas, 1.0f, canvas.GetComponent<engine::Canvas>()->ScreenRect());
    }

private:
    void Walk(GameObject& object, float opacity, const RectF& clip) {
        if (!object.ActiveSelf()) return;
        if (clip.width <= 0 || clip.height <= 0) return;
        _clip = clip;
        for (auto& component : object.Components()) {
            if (auto* group = dynamic_cast<CanvasGroup*>(component.get());
                group && group->Enabled()) {
                opacity = group->ignoreParentGroups ? group->alpha : opacity * group->alpha;
            }
        }
        if (opacity > 0) {
            for (auto& component : object.Components()) {
                if (!component->Enabled() || component->Life().destroyed) continue;
                if (auto* image = dynamic_cast<Image*>(component.get())) {
                    AddImage(object, *image, opacity);
                } else if (auto* text = dynamic_cast<Text*>(component.get())) {
                    AddText(object, *text, opacity);
                }
            }
        }
        const RectF inner = *MaskOf(object, clip);
        for (auto& child : object.Children()) Walk(*child, opacity, inner);
    }

    void AddImage(GameObject& object, const Image& image, float opacity) {
        const Color color = WithOpacity(image.DrawColor(), opacity);
        if (color.a <= 0) return;
        const RectTransform& rt = object.Rect();
        RectF rect = rt.Rect();
        if (image.preserveAspect && image.sprite)
            rect = FitAspect(rect, image.sprite->size, rt.pivot);
        static const std::vector<Vec2> WHOLE{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::vector<Vec2> filled;
        const std::vector<Vec2>* unit = &WHOLE;
        if (image.type == ImageType::Filled) {
            filled = FillPolygon(image.fillMethod, image.fillOrigin, image.fillAmount,
                                 image.fillClockwise);
            unit = &filled;
        }
        if (unit->size() < 3) return;
        DrawCommand command;
        command.kind = DrawKind::Shape;
        command.clip = _clip;
        command.sprite = image.sprite;
        command.firstIndex = static_cast<uint32_t>(_out.indices.size());
        AddFan(_out, *unit, rect, rt.LocalToWorld(), {0, 0}, {1, 1}, color);
        command.indexCount = static_cast<uint32_t>(_out.indices.size()) - command.firstIndex;
        _out.commands.push_back(std::move(command));
    }

    void AddText(GameObject& object, const Text& label, float opacity) {
        if (label.text.empty() || label.fontSize <= 0) return;
        const Color color = WithOpacity(label.DrawColor(), opacity);
        if (color.a <= 0) return;
        const RectTransform& rt = object.Rect();
        DrawCommand command;
        command.kind = DrawKind::Text;
        command.clip = _clip;
        command.label = &label;
        command.color = color;
        command.toScreen = rt.LocalToWorld();
        command.localRect = rt.Rect();
        command.rasterScale = TextRasterScale(command.toScreen);
        command.verticalAlign = VerticalPart(label.alignment);
        command.rasterKey.text = label.text;
        command.rasterKey.fontSize = label.fontSize;
        command.rasterKey.wrapWidth = label.wrap ? std::max(0.0f, command.localRect.width) : 0;
        command.rasterKey.pixelSize =
            std::max(1, static_cast<int>(std::lround(label.fontSize * command.rasterScale)));
        command.rasterKey.style = label.fontStyle;
        command.rasterKey.align = HorizontalPart(label.alignment);
        _out.commands.push_back(std::move(command));
    }

    // Letters are drawn at the size they take on the screen. A text inside an element that is
    // scaled up (the word game's grid is drawn at twice its size) gets a larger raster, or the
    // magnified letters would blur; the extra scale goes in quarter steps, so the short pulses
    // and spawns of animated tiles do not make a new raster every frame.
    float TextRasterScale(const Affine2D& toScreen) const {
        const float own = std::sqrt(std::abs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
        const float nested = _rasterScale > 0 ? own / _rasterScale : 1;
        return _rasterScale * std::max(1.0f, std::round(nested * 4) / 4);
    }

    DrawList& _out;
    float _rasterScale = 1;
    RectF _clip;  // of the object being walked: its canvas's screen part and the masks above
};

}  // namespace

namespace {

// FNV-1a over the bytes of plain values; floats by their bits, so -0 and 0 differ (a harmless
// extra redraw).
class Digest {
public:
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) _hash = (_hash ^ bytes[i]) * PRIME;
    }
    void Add(std::string_view text) {
        Add(text.size());
        for (char c : text) Add(c);
    }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c) {
        for (float channel : {c.r, c.g, c.b, c.a}) Add(channel);
    }
    void Add(RectF r) {
        for (float part : {r.x, r.y, r.width, r.height}) Add(part);
    }
    uint64_t Value() const { return _hash; }

private:
    static constexpr uint64_t PRIME = 0x100000001b3ull;
    uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t DrawListDigest(const DrawList& list) {
    Digest digest;
    digest.Add(list.screenSize);
    digest.Add(list.vertices.size());
    for (const DrawVertex& v : list.vertices) {
        digest.Add(v.position);
        digest.Add(v.uv);
        digest.Add(v.color);
    }
    digest.Add(list.indices.size());
    for (uint32_t index : list.indices) digest.Add(index);
    digest.Add(list.commands.size());
    for (const DrawCommand& command : list.commands) {
        digest.Add(command.kind);
        digest.Add(command.clip);
        if (command.kind == DrawKind::Shape) {
            digest.Add(command.sprite != nullptr);
            if (command.sprite) {
                digest.Add(std::string_view(command.sprite->path));
                digest.Add(command.sprite->size);
            }
            digest.Add(command.firstIndex);
            digest.Add(command.indexCount);
            continue;
        }
        const TextRasterKey& key = command.rasterKey;
        digest.Add(key.text);
        digest.Add(key.fontSize);
        digest.Add(key.wrapWidth);
        digest.Add(key.pixelSize);
        digest.Add(key.style);
        digest.Add(key.align);
        digest.Add(command.color);
        const Affine2D& m = command.toScreen;
        for (float part : {m.a, m.b, m.c, m.d, m.tx, m.ty}) digest.Add(part);
        digest.Add(command.localRect);
        digest.Add(command.rasterScale);
        digest.Add(command.verticalAlign);
    }
    return digest.Value();
}

TextAlign HorizontalPart(TextAnchor anchor) {
    // Relies on the anchors being numbered row by row, three to a row from the top left: 5 gives 5
    // % 3 = 2, right, and in VerticalPart 5 / 3 = 1, middle.
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return TextAlign::Left;
        case 1:
            return TextAlign::Center;
        default:
            return TextAlign::Right;
    }
}

TextVerticalAlign VerticalPart(TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
        case 0:
            return TextVerticalAlign::Top;
        case 1:
            return TextVerticalAlign::Middle;
        default:
            return TextVerticalAlign::Bottom;
    }
}

std::vector<Vec2> FillPolygon(FillMethod method, int origin, float amount, bool clockwise) {
    // Written as a negation so that NaN also counts as nothing filled.
    if (!(amount > 0)) return {};
    amount = std::min(amount, 1.0f);
    const int o = ((origin % 2) + 2) % 2;
    switch (method) {
        case FillMethod::Horizontal: {
            const float from = o == 0 ? 0 : 1 - amount;
            const float to = o == 0 ? amount : 1;
            return {{from, 0}, {to, 0}, {to, 1}, {from, 1}};
        }
        case FillMethod::Vertical: {
            const float from = o == 0 ? 0 : 1 - amount;
            const float to = o == 0 ? amount : 1;
            return {{0, from}, {1, from}, {1, to}, {0, to}};
        }
        default:
            break;
    }
    const RadialLayout layout = RadialFor(method, origin);
    // Clockwise fills keep the high end of the arc and counter-clockwise ones the low end.
    // Radial180 with origin 0, amount 0.5 and clockwise sweeps 90 to 180 degrees around (0.5, 0),
    // which is the left half of the square.
    const float sweep = (layout.high - layout.low) * amount;
    return clockwise ? Sector(layout.centre, layout.high - sweep, layout.high)
                     : Sector(layout.centre, layout.low, layout.low + sweep);
}

void BuildDrawList(const SceneManager& scenes, Vec2 screenSize, DrawList& out) {
    out.Clear();
    out.screenSize = screenSize;
    struct Root {
        int sortingOrder;
        GameObject* object;
    };
    // Only a canvas on a scene's root object starts a walk; one deeper in the tree is passed
    // through like any other object, and its sorting order is not read.
    std::vector<Root> canvases;
    for (Scene* scene : scenes.AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (auto* canvas = root->GetComponent<engine::Canvas>();
                canvas && canvas->Enabled() && root->ActiveSelf())
                canvases.push_back({canvas->sortingOrder, root});
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Root& a, const Root& b) { return a.sortingOrder < b.sortingOrder; });
    Builder builder(out);
    for (const Root& root : canvases) builder.Canvas(*root.object);
}

}  // namespace engine
