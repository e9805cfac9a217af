/*
 * Sums two sine waves into a sideways course and then shrinks them together until slope and
 * curvature keep their limits. An envelope holds the line at x = 0 at the start and on the finish
 * straight. The same seed gives the same line as long as the draws from the passed generator keep
 * their order.
 */
#include "content/track/track_centre_line.h"

#include "content/track/track_generator.h"
#include "content/track/track_noise.h"
#include "platform/mathf.h"

#include <algorithm>
#include <cmath>

namespace fw::content {

using engine::Mathf::Deg2Rad;
using G = TrackGenerator;

CentreLine::CentreLine(const TrackDescription& desc, engine::Xorshift128& rng)
    : length_(desc.length) {
    const float shares[2][2] = {{1.0f, 1.0f}, {0.4f, 0.57f}};  // amplitude, wavelength
    for (const auto& s : shares) {
        Wave w;
        w.amplitude = desc.curveAmplitude * s[0];
        float wavelength = desc.curveWavelength * s[1] * rng.Range(0.9f, 1.1f);
        w.k = 2.0f * engine::Mathf::PI / wavelength;
        w.phase = rng.Range(0.0f, 2.0f * engine::Mathf::PI);
        waves_.push_back(w);
    }
    // Keep the bends gentle: no heading beyond 22 degrees off the fall line and no turn
    // tighter than a 90 m radius, whatever the data asks for.
    float maxSlope = 0.0f, maxCurvature = 0.0f;
    for (float z = 0.0f; z <= length_; z += 1.0f) {
        maxSlope = std::max(maxSlope, std::fabs(Derivative(z)));
        // A second difference over 1 m steps, which is close to the curvature on a line this
        // gentle.
        float second = (X(z + 1.0f) - 2.0f * X(z) + X(z - 1.0f));
        maxCurvature = std::max(maxCurvature, std::fabs(second));
    }
    float scale = 1.0f;
    if (maxSlope > 0.0f) scale = std::min(scale, std::tan(22.0f * Deg2Rad) / maxSlope);
    // Slope and curvature both grow in proportion to the amplitude, so one factor serves both: a
    // tightest radius of 45 m halves the waves.
    if (maxCurvature > 0.0f) scale = std::min(scale, (1.0f / 90.0f) / maxCurvature);
    for (auto& w : waves_) w.amplitude *= scale;
}

float CentreLine::X(float z) const {
    float envelope =
        SmoothStep(0.0f, 120.0f, z) *
        (1.0f - SmoothStep(length_ - G::kFinishStraight - 110.0f, length_ - G::kFinishStraight, z));
    if (envelope <= 0.0f) return 0.0f;
    float x = 0.0f;
    for (const auto& w : waves_) x += w.amplitude * std::sin(w.k * z + w.phase);
    return envelope * x;
}

float CentreLine::Heading(float z) const {
    return std::atan(Derivative(z));
}

}  // namespace fw::content
