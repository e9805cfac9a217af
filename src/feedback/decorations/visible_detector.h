#pragma once
// Tells whether its object is on screen: `isVisible` is true while some camera draws the
// object's mesh (as of the frame rendered last) and false otherwise.
#include "platform/behaviour.h"

namespace fw {

class VisibleDetector : public engine::Behaviour {
public:
    bool isVisible = false;

    void Update() override;
};

}  // namespace fw
