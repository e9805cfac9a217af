/*
 * Keeps a camera's lens and screen settings within usable limits and converts points between world
 * space, the camera's rect and screen pixels. The conversions build on each other: pixelRect gives
 * the aspect, the aspect goes into the projection, and projection times view is used forwards for
 * world to screen and inverted for screen to world. Enabling a camera adds it to the renderer's
 * list, which the static lookups search.
 */
#include "platform/render/camera.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace fw::render {

Camera* Camera::main() {
    Renderer* r = Renderer::Find();
    if (!r) return nullptr;
    for (Camera* c : r->cameras())
        if (c->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    Renderer* r = Renderer::Find();
    if (!r) return {};
    std::vector<Camera*> out = r->cameras();
    // The sort works on a copy, so the renderer's own list keeps its order. Being stable, it
    // leaves cameras of equal depth in the order they have there.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees) || degrees <= 0.0f || degrees >= 180.0f) {
        engine::Log::Warning("Camera '{}': field of view {} refused", gameObject()->name(),
                             degrees);
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetNearClipPlane(float value) {
    // Each plane is checked against the other's present value, so the order of calls matters:
    // going from 0.3 and 1000 to 2000 and 5000 needs the far plane set first.
    if (!std::isfinite(value) || value <= 0.0f || value >= far_) {
        engine::Log::Warning("Camera '{}': near plane {} refused (far is {})", gameObject()->name(),
                             value, far_);
        return;
    }
    near_ = value;
}

void Camera::SetFarClipPlane(float value) {
    if (!std::isfinite(value) || value <= near_) {
        engine::Log::Warning("Camera '{}': far plane {} refused (near is {})", gameObject()->name(),
                             value, near_);
        return;
    }
    far_ = value;
}

void Camera::SetLayerCullDistances(const std::array<float, kLayerCount>& distances) {
    for (int i = 0; i < kLayerCount; ++i)
        SetLayerCullDistance(i, distances[static_cast<std::size_t>(i)]);
}

void Camera::SetLayerCullDistance(int layer, float distance) {
    if (layer < 0 || layer >= kLayerCount) {
        engine::Log::Warning("Camera '{}': no layer {}", gameObject()->name(), layer);
        return;
    }
    // Negative, infinite and NaN distances all become 0, which leaves the decision to the far
    // plane.
    layerCull_[static_cast<std::size_t>(layer)] =
        std::isfinite(distance) ? std::max(0.0f, distance) : 0.0f;
}

void Camera::SetRect(Rect r) {
    float x = std::clamp(r.x, 0.0f, 1.0f), y = std::clamp(r.y, 0.0f, 1.0f);
    // The size is cut to what is left of the screen: x = 0.75 with width 0.5 gives width 0.25.
    rect_ = {x, y, std::clamp(r.width, 0.0f, 1.0f - x), std::clamp(r.height, 0.0f, 1.0f - y)};
}

Rect Camera::pixelRect() const {
    // This screen size stands in when no application is running, so aspect and the conversions
    // still work.
    float w = 828.0f, h = 1792.0f;
    if (auto* app = engine::Application::TryCurrent()) {
        w = static_cast<float>(app->input().screen.width);
        h = static_cast<float>(app->input().screen.height);
    }
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Inverse of the camera's pose without scale, then z flipped: OpenGL looks down -z.
    const engine::Transform* t = transform();
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4x4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
    glm::vec3 forward = transform()->forward();
    float z = glm::dot(world - transform()->position(), forward);
    // clip.w nears 0 for a point level with the camera, in the plane across its view, where the
    // division would blow up. Such a point is reported at the centre of the view.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, z};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Ray Camera::ScreenPointToRay(Vector2 pixel) const {
    Rect p = pixelRect();
    float nx = p.width > 0 ? (pixel.x - p.x) / p.width * 2.0f - 1.0f : 0.0f;
    float ny = p.height > 0 ? (pixel.y - p.y) / p.height * 2.0f - 1.0f : 0.0f;
    glm::mat4 inverse = glm::inverse(viewProjectionMatrix());
    // Depths -1 and 1 are the near and far planes in OpenGL's clip space. After the divide by w
    // the two points span the ray, which therefore starts on the near plane and not at the camera.
    glm::vec4 nearPoint = inverse * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(nx, ny, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Ray ray = ScreenPointToRay({screen.x, screen.y});
    // screen.z is the distance along the camera's forward axis, not along the ray.
    float along = glm::dot(ray.direction, transform()->forward());
    const glm::vec3 origin = transform()->position();
    // A ray 60 degrees off the forward axis has along = 0.5, so screen.z = 10 means going 20 along
    // the ray.
    return origin + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

void Camera::OnEnable() {
    Renderer::Get().Add(this);
}
void Camera::OnDisable() {
    // Find can give null, and then there is no list to leave.
    if (Renderer* r = Renderer::Find()) r->Remove(this);
}

}  // namespace fw::render
