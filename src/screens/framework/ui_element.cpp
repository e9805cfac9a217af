/*
 * Gives a view's object simple properties over two targets: angle, scale and position go straight
 * to the transform, while size, alpha and anchors go to the widget fetched by Init. Without a
 * widget the getters return fixed defaults and the setters do nothing. Offsets come in as floats
 * and are rounded here, since the widget takes whole units.
 */
#include "screens/framework/ui_element.h"

#include "contracts/screens/i_resize_screen_handler.h"
#include "platform/ecs/container.h"
#include "platform/game_object.h"

#include <cmath>

namespace fw {

namespace {

// Rounds halves away from zero, so -2.5 becomes -3, where a plain cast would give -2.
int Round(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

ScreenSafeInsets UIElement::SafeInsets() {
    auto* container = ecs::Container::Current();
    IResizeScreenHandler* resize =
        container ? container->TryResolve<IResizeScreenHandler>() : nullptr;
    // Falls back to a search among the live objects when there is no current container or it holds
    // no handler.
    if (!resize) resize = engine::FindObjectOfType<IResizeScreenHandler>();
    return resize ? resize->SafeInsets() : ScreenSafeInsets{};
}

void UIElement::Init() {
    if (isInit) return;
    t = transform();
    widget = GetComponent<ui::Widget>();
}

ui::Widget* UIElement::Widget() {
    Init();
    return widget.Get();
}

float UIElement::Angle() const {
    return transform()->localEulerAngles().z;
}

void UIElement::SetAngle(float degrees) {
    engine::Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y, degrees});
}

float UIElement::Scale() const {
    return transform()->localScale().x;
}

void UIElement::SetScale(float value) {
    transform()->SetLocalScale({value, value, value});
}

engine::Vector2 UIElement::Position() const {
    engine::Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void UIElement::SetPosition(engine::Vector2 value) {
    engine::Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({value.x, value.y, p.z});
}

void UIElement::SetX(float value) {
    SetPosition({value, Position().y});
}

void UIElement::SetY(float value) {
    SetPosition({Position().x, value});
}

int UIElement::Width() {
    Init();
    return widget ? widget->Width() : 0;
}

void UIElement::SetWidth(int value) {
    Init();
    if (widget) widget->SetWidth(value);
}

int UIElement::Height() {
    Init();
    return widget ? widget->Height() : 0;
}

void UIElement::SetHeight(int value) {
    Init();
    if (widget) widget->SetHeight(value);
}

float UIElement::Alpha() {
    Init();
    return widget ? widget->Alpha() : 1.0f;
}

void UIElement::SetAlpha(float value) {
    Init();
    if (widget) widget->SetAlpha(value);
}

void UIElement::SetActive(bool value) {
    active = value;
    gameObject()->SetActive(value);
}

void UIElement::SetAnchor(engine::Transform* target, float left, float top, float right,
                          float bottom) {
    Init();
    // The widget takes its offsets as left, bottom, right, top, unlike this method.
    // ScreenController's -10, 10, 10, -10 therefore arrives as -10, -10, 10, 10, which puts every
    // edge 10 units outside the target.
    if (widget) widget->SetAnchor(target, Round(left), Round(bottom), Round(right), Round(top));
}

void UIElement::SetAnchor(engine::Transform* target, engine::Vector2 position, float left,
                          float top, float right, float bottom) {
    Init();
    if (!widget) return;
    // The size is read once, at this call. A widget of 200 by 100 at position (0, 0) gets offsets
    // -100 and 100 across, -50 and 50 upwards; with all four relative values at 0.5 it sits in the
    // middle of the target.
    const float halfWidth = static_cast<float>(widget->Width()) * 0.5f;
    const float halfHeight = static_cast<float>(widget->Height()) * 0.5f;
    widget->SetAnchor(target, left, Round(position.x - halfWidth), bottom,
                      Round(position.y - halfHeight), right, Round(position.x + halfWidth), top,
                      Round(position.y + halfHeight));
}

}  // namespace fw
