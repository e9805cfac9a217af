#pragma once
// The first ride's tip picture as the steering tutorial drives it: the picture of the drag
// gesture while the hand drags, the picture of the turn it makes while the hand swings back.
namespace fw {

class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual void DragEvent() = 0;
    virtual void RotateEvent() = 0;
};

}  // namespace fw
