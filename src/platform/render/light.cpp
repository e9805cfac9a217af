/*
 * Registers the light with the renderer while it is enabled, and refuses a negative or non-finite
 * intensity, keeping the previous value.
 */
#include "platform/render/light.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/renderer.h"

#include <cmath>

namespace fw::render {

void Light::SetIntensity(float value) {
    if (!std::isfinite(value) || value < 0.0f) {
        engine::Log::Warning("Light '{}': intensity {} refused", gameObject()->name(), value);
        return;
    }
    intensity_ = value;
}

engine::Vector3 Light::direction() const {
    return engine::Vec3::Normalized(transform()->forward());
}

void Light::OnEnable() {
    Renderer::Get().Add(this);
}
void Light::OnDisable() {
    // Find may give null, in which case there is nothing to leave.
    if (Renderer* r = Renderer::Find()) r->Remove(this);
}

}  // namespace fw::render
