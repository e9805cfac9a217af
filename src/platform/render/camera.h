#pragma once
// A view of the world. The camera looks along its transform's +z with +y up; the renderer turns
// that into OpenGL's view space by flipping z, so +x shows on the right of the screen.
#include "platform/behaviour.h"
#include "platform/mathf.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fw::render {

using engine::Color;
using engine::Matrix4x4;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

enum class CameraClearFlags {
    Sky,         // the render settings' sky gradient
    SolidColor,  // backgroundColor
    DepthOnly,   // keeps what earlier cameras drew (overlays)
    Nothing,
};

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public engine::Behaviour {
public:
    static constexpr int kLayerCount = 32;

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Every enabled camera, in drawing order (by depth).
    static std::vector<Camera*> allCameras();

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float value);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float value);

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    // Bit i set: objects on layer i are drawn.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    // Per layer, the distance beyond which its objects are not drawn; 0 uses the far plane.
    const std::array<float, kLayerCount>& layerCullDistances() const { return layerCull_; }
    void SetLayerCullDistances(const std::array<float, kLayerCount>& distances);
    void SetLayerCullDistance(int layer, float distance);

    // Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // The part of the screen drawn to, in fractions of the screen (0..1).
    Rect rect() const { return rect_; }
    void SetRect(Rect r);
    // The same in pixels of the current screen.
    Rect pixelRect() const;
    float aspect() const;

    // OpenGL clip space from world space: projection * view.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Pixels (origin bottom left, like the pointer) and z = distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Fractions of the camera's rect (0..1) and z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The point at screen.z in front of the camera under pixel (screen.x, screen.y).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 pixel) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Sky;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask_ = 0xffffffffu;
    std::array<float, kLayerCount> layerCull_{};
    float depth_ = 0.0f;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace fw::render
