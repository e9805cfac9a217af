/*
 * Translates vectors, quaternions and poses between GLM and Bullet in both directions, and tests
 * Bullet values for finiteness and for exact equality.
 */
#pragma once
// Conversions between the engine's GLM types and Bullet's (float build), used inside the module.
#include "platform/mathf.h"

#include <LinearMath/btTransform.h>

#include <cmath>

namespace fw::physics {

inline btVector3 ToBt(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}
inline engine::Vector3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const engine::Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
// GLM's constructor takes w first while Bullet's takes it last, so the components are reordered
// here; passing them straight through would yield a different rotation.
inline engine::Quaternion ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const engine::Vector3& p, const engine::Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

inline bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
inline bool IsFinite(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return IsFinite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) &&
           std::isfinite(q.z()) && std::isfinite(q.w());
}
// Compares exactly, without a tolerance: the smallest change in the origin or in a row of the
// basis makes two poses differ, and a pose holding NaN doesn't even equal itself.
inline bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

}  // namespace fw::physics
