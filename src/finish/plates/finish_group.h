#pragma once
// The marker of a track's finish area with its two points: the aim of the finish arrow and the
// centre of the finish line.
#include "contracts/finish/i_finish_group.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace fw {

class FinishGroup final : public engine::Component, public IFinishGroup {
public:
    // Scene data.
    engine::Ref<engine::Transform> destinationArrowTarget;
    engine::Ref<engine::Transform> finishLineCenter;

    engine::Transform* DestinationArrowTarget() const override {
        return destinationArrowTarget.Get();
    }
    engine::Transform* FinishLineCenter() const override { return finishLineCenter.Get(); }
};

}  // namespace fw
