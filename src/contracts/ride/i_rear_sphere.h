#pragma once
#include "platform/mathf.h"

#include <functional>

namespace fw {

// The marker trailing the ride sphere; the heading runs from it to the ride sphere.
class IRearSphere {
public:
    virtual ~IRearSphere() = default;

    virtual engine::Vector3 Position() const = 0;
    // Settles behind the stopped ride sphere, then calls onCompleteCallback once.
    virtual void Stop(std::function<void()> onCompleteCallback) = 0;
};

}  // namespace fw
