/*
 * Keeps a built track's data on its root object and puts its global parts into force: the fixed
 * time step and the renderer's sky, fog and ambient light. SetLayout copies the data in and
 * OnEnable applies it, while a backdrop calls ApplySky directly.
 */
#include "content/track/track_settings.h"

#include "platform/application.h"
#include "platform/render/renderer.h"
#include "platform/time.h"

namespace fw::content {

void TrackSettings::SetLayout(const TrackLayout& layout) {
    sceneName = layout.sceneName;
    isBonusTrack = layout.isBonusTrack;
    tuning = layout.tuning;
    paths = layout.paths;
    startZ = layout.startZ;
    finishZ = layout.finishZ;
    sky = layout.sky;
    light = layout.light;
    // A full copy, so the caller's layout may go; being const, it can be shared without anyone
    // changing it.
    this->layout = std::make_shared<const TrackLayout>(layout);
}

void TrackSettings::OnEnable() {
    engine::Time::SetFixedDeltaTime(tuning.fixedStep);
    ApplySky(sky, light);
}

void TrackSettings::ApplySky(const SkySettings& sky, const LightSettings& light) {
    // The renderer may not exist yet when the first track wakes; the track's sky must not wait.
    if (!engine::Application::TryCurrent()) return;
    render::RenderSettings& s = render::Renderer::Get().settings;
    s.skyTop = sky.top;
    s.skyHorizon = sky.horizon;
    s.skyBottom = sky.horizon;
    s.fogMode = render::FogMode::Linear;
    s.fogColor = sky.fog;
    s.fogStart = sky.fogStart;
    s.fogEnd = sky.fogEnd;
    // The ground gets three quarters of the sky's ambient light: 0.4 becomes 0.3.
    s.ambientSky = light.ambient;
    s.ambientGround =
        engine::Color(light.ambient.r * 0.75f, light.ambient.g * 0.75f, light.ambient.b * 0.75f);
}

}  // namespace fw::content
