#pragma once
#include "platform/event.h"
#include "platform/mathf.h"

namespace fw {

// Where the ride sphere was when the ride entered the finish zone.
class FinishArgs : public engine::EventArgs {
public:
    explicit FinishArgs(engine::Vector3 position) : position(position) {}

    engine::Vector3 Position() const { return position; }

private:
    engine::Vector3 position;
};

}  // namespace fw
