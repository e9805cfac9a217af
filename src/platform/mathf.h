#pragma once
// Vector and rotation helpers in the world convention of the game: x right, y up, z forward;
// Euler angles are degrees applied z, then x, then y; rotating forward by +90 degrees about up
// gives right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace fw::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static Color Lerp(const Color& a, const Color& b, float t);
    bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};

// Unit vector, or zero for vectors too short to have a direction.
Vector3 Normalized(Vector3 v);
float Magnitude(Vector3 v);
float SqrMagnitude(Vector3 v);
float Distance(Vector3 a, Vector3 b);
Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
// Spherical interpolation: direction rotates, magnitude interpolates linearly (t clamped).
Vector3 Slerp(Vector3 a, Vector3 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
Vector3 Project(Vector3 v, Vector3 onNormal);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
// Unsigned angle in degrees.
float Angle(Vector3 from, Vector3 to);
// Angle in degrees, signed by the direction of the rotation about axis.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
bool IsFinite(Vector3 v);
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};

// Rotation by the Euler angles in degrees: z first, then x, then y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(Vector3 degrees);
// Euler angles (degrees, each in [0, 360)) of a rotation, inverse of Euler.
Vector3 EulerAngles(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// Rotation that maps +z to forward and keeps +y as close to up as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped, shortest path
Quaternion Lerp(Quaternion a, Quaternion b, float t);   // normalised, t clamped
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
float Angle(Quaternion a, Quaternion b);
Quaternion Inverse(Quaternion q);
bool IsFinite(Quaternion q);
}  // namespace Quat

namespace Matrix {
// Placement matrix: scale, then rotation, then translation (a child's local pose).
Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
// The same with the rotation given as Euler angles in degrees (z, then x, then y).
Matrix4x4 Pose(Vector3 position, Vector3 eulerDegrees, Vector3 scale = Vector3(1.0f));
}  // namespace Matrix

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
float Lerp(float a, float b, float t);  // t clamped
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
// Angles in degrees: the shortest signed difference, and a lerp the short way round.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float SmoothStep(float from, float to, float t);
// Eases current towards target like a critically damped spring reaching it in about smoothTime
// seconds; velocity (units per second) carries over between calls, maxSpeed caps it, deltaTime
// is the step in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float Sign(float v);  // 1 for v >= 0, -1 otherwise
bool Approximately(float a, float b);
}  // namespace Mathf

}  // namespace fw::engine
