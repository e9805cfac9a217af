#pragma once
// The marker of a track's finish area: where the finish arrow points and the centre of the finish
// line, from which the standing and the bonus reward measure the distance still to go.

namespace fw {

namespace engine {
class Transform;
}

class IFinishGroup {
public:
    virtual ~IFinishGroup() = default;

    virtual engine::Transform* DestinationArrowTarget() const = 0;
    virtual engine::Transform* FinishLineCenter() const = 0;
};

}  // namespace fw
