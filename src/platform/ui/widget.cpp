#include "platform/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui/ui_root.h"

namespace fw::ui {

using engine::Matrix4x4;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

engine::Vector2 PivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

namespace {

Matrix4x4 LocalMatrix(const Transform* t) {
    return glm::translate(Matrix4x4(1.0f), t->localPosition()) *
           glm::mat4_cast(t->localRotation()) * glm::scale(Matrix4x4(1.0f), t->localScale());
}

Vector2 Apply(const Matrix4x4& m, Vector2 p) {
    Vector3 r = Vector3(m * engine::Vector4(p.x, p.y, 0.0f, 1.0f));
    return {r.x, r.y};
}

Widget* EnabledWidget(const engine::GameObject* go) {
    auto* w = go->GetComponent<Widget>();
    return (w && w->enabled()) ? w : nullptr;
}

// The four corners of whatever an anchor's target offers, in world space.
std::array<Vector2, 4> TargetWorldCorners(Transform* target, bool safeArea = false) {
    engine::GameObject* go = target->gameObject();
    Widget* w = EnabledWidget(go);
    // A target that follows anchors of its own is placed first.
    if (w && w->IsAnchored() && w->anchorFrame != engine::Time::frameCount()) w->UpdateAnchors();
    const Matrix4x4 world = target->localToWorldMatrix();
    std::array<Vector2, 4> local;
    if (w) {
        local = w->LocalCorners();
    } else if (auto* root = go->GetComponent<UIRoot>()) {
        engine::Rect r = safeArea ? root->SafeRect() : root->ScreenRect();
        local = {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()},
                 Vector2{r.xMax(), r.y}};
    } else {
        local.fill(Vector2{0.0f});
    }
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = Apply(world, local[i]);
    return out;
}

}  // namespace

void Widget::SetWidth(int value) {
    width_ = std::max(0, value);
}
void Widget::SetHeight(int value) {
    height_ = std::max(0, value);
}
void Widget::SetDimensions(int w, int h) {
    SetWidth(w);
    SetHeight(h);
}

float Widget::FinalAlpha() const {
    float a = color_.a;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<UIRoot>()) break;
        if (Widget* w = EnabledWidget(t->gameObject())) a *= w->color_.a;
    }
    return a;
}

engine::Rect Widget::LocalRect() const {
    Vector2 p = PivotOffset();
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    return {-p.x * w, -p.y * h, w, h};
}

std::array<Vector2, 4> Widget::LocalCorners() const {
    engine::Rect r = LocalRect();
    return {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMax(), r.y}};
}

Matrix4x4 RootSpaceMatrix(const Transform* t) {
    Matrix4x4 m(1.0f);
    for (; t; t = t->parent()) {
        if (t->gameObject()->GetComponent<UIRoot>()) break;
        m = LocalMatrix(t) * m;
    }
    return m;
}

Widget* ParentWidget(const Widget& widget) {
    for (const Transform* t = widget.transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<UIRoot>()) return nullptr;
        if (Widget* w = EnabledWidget(t->gameObject())) return w;
    }
    return nullptr;
}

std::array<Vector2, 4> Widget::RootCorners() const {
    Matrix4x4 m = RootSpaceMatrix(transform());
    auto c = LocalCorners();
    for (auto& p : c) p = Apply(m, p);
    return c;
}

std::array<Vector2, 4> Widget::ScreenCorners() const {
    auto c = RootCorners();
    if (UIRoot* root = Root())
        for (auto& p : c) p = root->UIToScreen(p);
    return c;
}

UIRoot* Widget::Root() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<UIRoot>()) return r;
    return nullptr;
}

bool Widget::IsAnchored() const {
    return leftAnchor.IsSet() || rightAnchor.IsSet() || bottomAnchor.IsSet() || topAnchor.IsSet();
}

void Widget::SetAnchor(Transform* target, int left, int bottom, int right, int top) {
    SetAnchor(target, 0.0f, left, 0.0f, bottom, 1.0f, right, 1.0f, top);
}

void Widget::SetAnchor(Transform* target, float left, int leftOffset, float bottom,
                       int bottomOffset, float right, int rightOffset, float top, int topOffset) {
    leftAnchor = {target, left, leftOffset};
    bottomAnchor = {target, bottom, bottomOffset};
    rightAnchor = {target, right, rightOffset};
    topAnchor = {target, top, topOffset};
    UpdateAnchors();
}

void Widget::SetAnchor(Transform* target) {
    if (!target) {
        ResetAnchors();
        return;
    }
    // The offsets that keep every edge where it is now, measured in the parent's space.
    Transform* parent = transform()->parent();
    Matrix4x4 toParent = parent ? parent->worldToLocalMatrix() : Matrix4x4(1.0f);
    auto t = TargetWorldCorners(target);
    for (auto& p : t) p = Apply(toParent, p);
    Vector3 pos = transform()->localPosition();
    Vector3 scale = transform()->localScale();
    engine::Rect r = LocalRect();
    float l = pos.x + r.x * scale.x, b = pos.y + r.y * scale.y;
    float rr = pos.x + r.xMax() * scale.x, tt = pos.y + r.yMax() * scale.y;
    auto offset = [](float edge, float anchor) {
        return static_cast<int>(std::lround(edge - anchor));
    };
    leftAnchor = {target, 0.0f, offset(l, (t[0].x + t[1].x) * 0.5f)};
    rightAnchor = {target, 1.0f, offset(rr, (t[2].x + t[3].x) * 0.5f)};
    bottomAnchor = {target, 0.0f, offset(b, (t[0].y + t[3].y) * 0.5f)};
    topAnchor = {target, 1.0f, offset(tt, (t[1].y + t[2].y) * 0.5f)};
    UpdateAnchors();
}

void Widget::ResetAnchors() {
    leftAnchor = bottomAnchor = rightAnchor = topAnchor = AnchorPoint{};
}

void Widget::UpdateAnchors() {
    if (updatingAnchors_ || !IsAnchored()) return;  // a cycle of anchors stops here
    updatingAnchors_ = true;
    anchorFrame = engine::Time::frameCount();

    Transform* parent = transform()->parent();
    const Matrix4x4 toParent = parent ? parent->worldToLocalMatrix() : Matrix4x4(1.0f);
    // Midpoints of the target's left, top, right and bottom edges in the parent's space.
    struct Sides {
        float left, right, bottom, top;
    };
    auto sidesOf = [&](const AnchorPoint& a) {
        auto c = TargetWorldCorners(a.target.Get(), a.safeArea);
        for (auto& p : c) p = Apply(toParent, p);
        return Sides{(c[0].x + c[1].x) * 0.5f, (c[2].x + c[3].x) * 0.5f, (c[0].y + c[3].y) * 0.5f,
                     (c[1].y + c[2].y) * 0.5f};
    };
    auto horizontal = [&](const AnchorPoint& a) {
        Sides s = sidesOf(a);
        return engine::Mathf::LerpUnclamped(s.left, s.right, a.relative) +
               static_cast<float>(a.absolute);
    };
    auto vertical = [&](const AnchorPoint& a) {
        Sides s = sidesOf(a);
        return engine::Mathf::LerpUnclamped(s.bottom, s.top, a.relative) +
               static_cast<float>(a.absolute);
    };

    Vector3 pos = transform()->localPosition();
    Vector3 scale = transform()->localScale();
    const float sx = std::fabs(scale.x) > 1e-6f ? scale.x : 1.0f;
    const float sy = std::fabs(scale.y) > 1e-6f ? scale.y : 1.0f;
    engine::Rect r = LocalRect();
    float lt = pos.x + r.x * sx, rt = pos.x + r.xMax() * sx;
    float bt = pos.y + r.y * sy, tt = pos.y + r.yMax() * sy;
    const float w = static_cast<float>(width_) * sx, h = static_cast<float>(height_) * sy;

    const bool hl = leftAnchor.IsSet(), hr = rightAnchor.IsSet();
    const bool vb = bottomAnchor.IsSet(), vt = topAnchor.IsSet();
    if (hl) lt = horizontal(leftAnchor);
    if (hr) rt = horizontal(rightAnchor);
    if (hl && !hr) rt = lt + w;
    if (hr && !hl) lt = rt - w;
    if (vb) bt = vertical(bottomAnchor);
    if (vt) tt = vertical(topAnchor);
    if (vb && !vt) tt = bt + h;
    if (vt && !vb) bt = tt - h;

    Vector2 pv = PivotOffset();
    if (hl || hr) {
        pos.x = std::round(engine::Mathf::LerpUnclamped(lt, rt, pv.x));
        SetWidth(static_cast<int>(std::floor((rt - lt) / sx + 0.5f)));
    }
    if (vb || vt) {
        pos.y = std::round(engine::Mathf::LerpUnclamped(bt, tt, pv.y));
        SetHeight(static_cast<int>(std::floor((tt - bt) / sy + 0.5f)));
    }
    if (pos != transform()->localPosition()) transform()->SetLocalPosition(pos);
    updatingAnchors_ = false;
}

void Widget::OnFill(UIGeometry&) {}

void Widget::OnEnable() {
    if (IsAnchored()) UpdateAnchors();
}

}  // namespace fw::ui
