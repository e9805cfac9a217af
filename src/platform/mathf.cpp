/*
 * Interpolation, angle and rotation maths over glm for colours, vectors, quaternions and floats.
 * Public angles are in degrees and become radians next to the trigonometric calls. The rotation
 * builders rely on Vec3::Normalized returning exactly zero for a vector without direction, and
 * answer that with identity. Cosines are limited to 1 before acos, because rounding can push them
 * just past it and give NaN.
 */
#include "platform/mathf.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw::engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace Vec3 {

Vector3 Normalized(Vector3 v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
float Magnitude(Vector3 v) {
    return glm::length(v);
}
float SqrMagnitude(Vector3 v) {
    return glm::dot(v, v);
}
float Distance(Vector3 a, Vector3 b) {
    return glm::length(a - b);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

// Turns a's direction towards b's about their common perpendicular and scales the result by the
// interpolated length. From (2,0,0) to (0,4,0) at 0.5 gives length 3 at 45 degrees, about (2.12,
// 2.12, 0).
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    // A near-zero vector has no direction to rotate, so blend in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float length = la + (lb - la) * t;
    float d = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    // Below about 1.8 degrees the cross product is too short to give a reliable axis, and a
    // normalised straight blend is practically the same.
    if (d > 0.9995f) return Normalized(LerpUnclamped(na, nb, t)) * length;
    float theta = std::acos(d);
    Vector3 axis;
    if (d < -0.9995f) {
        // Opposite vectors: any perpendicular axis is a valid great circle.
        axis = glm::cross(na, std::fabs(na.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    } else {
        axis = glm::cross(na, nb);
    }
    axis = glm::normalize(axis);
    Vector3 dir = glm::angleAxis(theta * t, axis) * na;
    return dir * length;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = glm::length(d);
    // Returning target itself avoids overshoot and rounding drift. The zero test also covers a
    // negative step, which would otherwise divide by a zero distance.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sq = glm::dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return Vector3(0);
    // Dividing by the squared length means onNormal needn't be a unit vector: (3,4,0) on (2,0,0)
    // gives (2,0,0) * 6 / 4 = (3,0,0).
    return onNormal * glm::dot(v, onNormal) / sq;
}
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sq = glm::dot(v, v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    float d = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    // The cross product points along the axis for a positive turn: forward to right about up gives
    // +90. Parallel and opposite vectors keep the unsigned angle.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0 ? -a : a;
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace Vec3

namespace Quat {

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = Vec3::Normalized(axis);
    if (n == Vector3(0)) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    // z is applied first, then x, then y: q = qy * qx * qz.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}
Quaternion Euler(Vector3 d) {
    return Euler(d.x, d.y, d.z);
}

namespace {
// fmod keeps the sign of its input, so -90 becomes 270. Values within rounding of a full turn read
// as 0, so -0.0001 doesn't come back as 359.9999.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f) r = 0.0f;
    return r;
}
}  // namespace

// Reads the angles off the rotation matrix. asin confines x to -90..90 before wrapping, so the
// angles may differ from those given to Euler while the rotation is the same: (100,0,0) returns as
// (80,180,180).
Vector3 EulerAngles(Quaternion q) {
    // R = Ry * Rx * Rz; row 1 / column 2 of R gives -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        // Both arguments carry a factor cos(x), which cancels in atan2. Near x = ±90 it vanishes,
        // hence the other branch.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At the pole y and z turn about the same axis, so only their combination is known:
        // (90,30,10) returns as (90,20,0).
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = Vec3::Normalized(forward);
    if (z == Vector3(0)) return identity;
    Vector3 x = glm::cross(up, z);
    // Also catches a zero up vector.
    if (glm::dot(x, x) < 1e-10f) {
        // Forward parallel to up: pick any right vector perpendicular to forward.
        x = glm::cross(std::fabs(z.y) < 0.9f ? Vec3::up : Vec3::right, z);
    }
    x = glm::normalize(x);
    Vector3 y = glm::cross(z, x);
    // The columns are the images of +x, +y and +z. Their cross product order keeps the basis
    // right-handed, as quat_cast needs.
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
    if (a == Vector3(0) || b == Vector3(0)) return identity;
    float d = glm::dot(a, b);
    // Opposite directions have no unique axis, so make a half turn about some perpendicular one.
    // The fabs test picks a helper vector that isn't parallel to a.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(std::fabs(a.x) < 0.9f ? Vec3::right : Vec3::up, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    return glm::rotation(a, b);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, Mathf::Clamp01(t)));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b to a's side makes the blend take the short way.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                     a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

float Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The absolute value treats q and -q as equal. The cut-off makes angles below about 0.16
    // degrees read as 0, and RotateTowards then snaps to its target.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // A step of 30 over 90 degrees is t = 1/3. A negative step is clamped to 0 in Slerp and
    // doesn't turn away.
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Inverse(Quaternion q) {
    return glm::inverse(q);
}

bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace Quat

namespace Mathf {

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    // Also works for a > b: (10, 0, 2.5) gives 0.75.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
    // rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave: t = 7 with length 5 gives 5 - |7 - 5| = 3.
    return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Results lie in (-180, 180]: from 10 to 350 is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float LerpAngle(float a, float b, float t) {
    // The result isn't wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Critically damped spring (the usual game-engine formulation).
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of exp(-x), which decays smoothly even for large time steps.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has reached or passed the real target from either side; stopping there
    // prevents oscillation.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
bool Approximately(float a, float b) {
    // The tolerance is 1e-6 for values up to 1 and grows with size: about 0.001 at 1000.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace Mathf
namespace Matrix {

Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rightmost factor acts first. Scale 2, +90 degrees about up and a shift of (5,0,0) take
    // (1,0,0) to (2,0,0), (0,0,-2), then (5,0,-2).
    return glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(Matrix4x4(1.0f), scale);
}

Matrix4x4 Pose(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    return TRS(position, Quat::Euler(eulerDegrees), scale);
}

}  // namespace Matrix

}  // namespace fw::engine
