#pragma once
// The sun: one directional light shining along its transform's +z. When several are enabled the
// brightest one lights the scene.
#include "platform/behaviour.h"
#include "platform/mathf.h"

namespace fw::render {

using engine::Color;

enum class LightType { Directional };

class Light final : public engine::Behaviour {
public:
    LightType type() const { return LightType::Directional; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float value);
    // The direction the light travels (world space).
    engine::Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_{1.0f, 0.96f, 0.90f, 1.0f};
    float intensity_ = 1.0f;
};

}  // namespace fw::render
