#pragma once
// Vectors and rotations compared within a tolerance, the one way every test does it. Positions,
// headings and poses come out of the transforms and the physics with rounding in them, and a
// comparison written out component by component at each call site is long and easy to get
// wrong, so the tests share:
//   EXPECT_THAT(camera->position(), IsNear(Vector3(0, 2, -4)));   // at most 1e-4 m apart
//   EXPECT_THAT(root->rotation(), IsNear(expected, 0.5f));        // at most 0.5 degrees apart
//   ExpectNear(sphere->Position(), crash, 1e-3f, "the sphere");   // the same, with a note
// Vectors are near when the distance between them is within the tolerance (in their own units),
// rotations when the angle between them is (in degrees; q and -q are the same rotation).
// ExpectNear reports a failure at the line that called it.
#include "platform/mathf.h"

#include <gmock/gmock.h>

#include <ostream>
#include <source_location>
#include <string_view>
#include <type_traits>

namespace fw::testing {

// How far apart two values are: the distance between two vectors, the angle in degrees between
// two rotations.
float Difference(engine::Vector2 a, engine::Vector2 b);
float Difference(engine::Vector3 a, engine::Vector3 b);
float Difference(engine::Quaternion a, engine::Quaternion b);

// "(x, y, z)", and "(w, x, y, z)" for a rotation.
void PrintValue(engine::Vector2 v, std::ostream& os);
void PrintValue(engine::Vector3 v, std::ostream& os);
void PrintValue(engine::Quaternion q, std::ostream& os);

// Matches a value at most `tolerance` away from `expected`.
template <typename T>
class NearMatcher {
public:
    using is_gtest_matcher = void;

    NearMatcher(T expected, float tolerance) : expected_(expected), tolerance_(tolerance) {}

    bool MatchAndExplain(const T& actual, std::ostream* os) const {
        const float difference = Difference(actual, expected_);
        if (os) {
            *os << "which is ";
            PrintValue(actual, *os);
            *os << ", " << difference << Unit() << " away";
        }
        // Written so that a NaN anywhere never matches.
        return difference <= tolerance_;
    }
    void DescribeTo(std::ostream* os) const {
        *os << "is within " << tolerance_ << Unit() << " of ";
        PrintValue(expected_, *os);
    }
    void DescribeNegationTo(std::ostream* os) const {
        *os << "is more than " << tolerance_ << Unit() << " away from ";
        PrintValue(expected_, *os);
    }

private:
    static const char* Unit() { return std::is_same_v<T, engine::Quaternion> ? " degrees" : ""; }

    T expected_;
    float tolerance_;
};

inline NearMatcher<engine::Vector2> IsNear(engine::Vector2 expected, float tolerance = 1e-4f) {
    return {expected, tolerance};
}
inline NearMatcher<engine::Vector3> IsNear(engine::Vector3 expected, float tolerance = 1e-4f) {
    return {expected, tolerance};
}
// The tolerance in degrees.
inline NearMatcher<engine::Quaternion> IsNear(engine::Quaternion expected, float degrees = 0.01f) {
    return {expected, degrees};
}

// EXPECT_THAT(actual, IsNear(expected, tolerance)) << what, reported at the caller's line.
void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-4f,
                std::string_view what = {},
                std::source_location where = std::source_location::current());
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f,
                std::string_view what = {},
                std::source_location where = std::source_location::current());
// The tolerance in degrees.
void ExpectNear(engine::Quaternion actual, engine::Quaternion expected, float degrees = 0.01f,
                std::string_view what = {},
                std::source_location where = std::source_location::current());

}  // namespace fw::testing
