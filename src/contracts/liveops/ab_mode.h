#pragma once
// The two groups of the device-wide A/B test, and the test as other areas read it.
#include "platform/enum_names.h"

namespace fw {

enum class ABMode { A = 0, B = 1 };

inline constexpr engine::EnumNames<ABMode, 2> kABModeNames{{"A", "B"}};

class IABTest {
public:
    virtual ~IABTest() = default;
    // The device's group, drawn once per installation.
    virtual ABMode Mode() const = 0;
};

}  // namespace fw
