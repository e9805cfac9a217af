/*
 * Measures how far apart two vectors or rotations are and turns a distance beyond the tolerance
 * into a test failure. The three ExpectNear overloads share one template, which picks Difference
 * and PrintValue by argument type, so a further type needs an overload of both. The source
 * location travels from the caller down to the failure.
 */
#include "testkit/vector_matchers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace fw::testing {

namespace {

template <typename T>
void Expect(T actual, T expected, float tolerance, std::string_view what,
            std::source_location where) {
    const float difference = Difference(actual, expected);
    // A NaN in either value makes this comparison false, so it falls through and is reported as a
    // failure.
    if (difference <= tolerance) return;
    const char* unit = std::is_same_v<T, engine::Quaternion> ? " degrees" : "";
    std::ostringstream message;
    message << (what.empty() ? "the value" : what) << " is ";
    PrintValue(actual, message);
    message << ", " << difference << unit << " away from ";
    PrintValue(expected, message);
    message << "; at most " << tolerance << unit << " expected";
    // Adds a non-fatal failure, so the calling test carries on.
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << message.str();
}

}  // namespace

float Difference(engine::Vector2 a, engine::Vector2 b) {
    return glm::length(a - b);
}

float Difference(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(a - b);
}

float Difference(engine::Quaternion a, engine::Quaternion b) {
    // The rotation from a to b, measured exactly also for angles of hundredths of a degree.
    const engine::Quaternion d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    // Taking |w| makes q and -q give the same angle and keeps the result within 0 to 180 degrees.
    // A quarter turn has both arguments near 0.707, so half is 45 degrees and the result 90.
    const float half = std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::fabs(d.w));
    return glm::degrees(2.0f * half);
}

void PrintValue(engine::Vector2 v, std::ostream& os) {
    os << "(" << v.x << ", " << v.y << ")";
}

void PrintValue(engine::Vector3 v, std::ostream& os) {
    os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

void PrintValue(engine::Quaternion q, std::ostream& os) {
    os << "(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}

void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance,
                std::string_view what, std::source_location where) {
    Expect(actual, expected, tolerance, what, where);
}

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance,
                std::string_view what, std::source_location where) {
    Expect(actual, expected, tolerance, what, where);
}

void ExpectNear(engine::Quaternion actual, engine::Quaternion expected, float degrees,
                std::string_view what, std::source_location where) {
    Expect(actual, expected, degrees, what, where);
}

}  // namespace fw::testing
