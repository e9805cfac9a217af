#include "content/track/course_markings.h"

#include "content/track/track_generator.h"

#include <algorithm>
#include <cmath>

namespace fw::content {

using engine::Vector3;
using engine::Mathf::Rad2Deg;
using G = TrackGenerator;

void CourseMarkings::BuildRacingLine(TrackLayout& layout) const {
    const float L = shape_.Length();
    int steps = std::max(1, static_cast<int>(std::ceil(L / G::kLineStep)));
    for (int i = 0; i <= steps; ++i) {
        float z = std::min(L, static_cast<float>(i) * G::kLineStep);
        RacingLinePoint p;
        p.position = terrain_.Ground(shape_.X(z), z);
        p.width = 2.0f * shape_.HalfWidth(z);
        layout.racingLine.push_back(p);
    }
}

void CourseMarkings::BuildMarkersAndView(TrackLayout& layout) const {
    const float L = shape_.Length();
    layout.playerStart.position = terrain_.Ground(shape_.X(0.0f), 0.0f);
    layout.playerStart.yaw = shape_.Heading(0.0f) * Rad2Deg;
    float fastZ = std::max(0.0f, L - G::kFastStartDistance);
    layout.playerStartFast.position = terrain_.Ground(shape_.X(fastZ), fastZ);
    layout.playerStartFast.yaw = shape_.Heading(fastZ) * Rad2Deg;

    float bannerZ = std::min(G::kBannerDistance, 0.5f * L);
    layout.startBanner.centre = terrain_.Ground(shape_.X(bannerZ), bannerZ);
    layout.startBanner.size = Vector3(2.0f * shape_.HalfWidth(bannerZ) + 4.0f, 9.0f, 0.5f);
    layout.startBanner.yaw = shape_.Heading(bannerZ) * Rad2Deg;

    Vector3 start = layout.playerStart.position;
    // Behind and above the rider; the ground rises behind the start, so measure from it.
    Vector3 behind = terrain_.Ground(shape_.X(-4.5f), -4.5f);
    layout.camera.position = Vector3(behind.x, std::max(start.y + 2.6f, behind.y + 2.2f), behind.z);
    layout.camera.lookAt = terrain_.Ground(shape_.X(8.0f), 8.0f) + Vector3(0.0f, 1.0f, 0.0f);
    // The ride's field of view (the preloader gives a track camera the same): wide enough in
    // portrait to see the corridor beside the rider.
    layout.camera.fieldOfView = 105.0f;
    layout.camera.nearClip = 0.3f;
    layout.camera.farClip = std::max(700.0f, layout.palette.fogEnd + 100.0f);

    const TrackPalette& p = layout.palette;
    layout.light.eulerAngles = Vector3(p.lightElevation, p.lightAzimuth, 0.0f);
    layout.light.color = p.light;
    layout.light.intensity = p.lightIntensity;
    layout.light.ambient = p.ambient;
    layout.sky.top = p.skyTop;
    layout.sky.horizon = p.skyHorizon;
    layout.sky.fog = p.fog;
    layout.sky.fogStart = p.fogStart;
    layout.sky.fogEnd = p.fogEnd;
}

// Marker poles stand along both edges of the corridor, as on a race piste.
void CourseMarkings::PlaceEdgePoles(TrackLayout& layout) const {
    const float L = shape_.Length();
    float gateZ = L - G::kGateDistance;
    for (float z = 10.0f; z < gateZ - 6.0f; z += 12.0f)
        for (float side : {-1.0f, 1.0f})
            layout.edgePoles.push_back(terrain_.AcrossAt(z, side * (shape_.HalfWidth(z) + 0.6f)));
}

}  // namespace fw::content
