#pragma once
// One face of a plate's number: the amount written "0,0" (05, 1,234) on a three-dimensional text.
#include "platform/behaviour.h"
#include "platform/object.h"

#include <cstdint>

namespace fw {

namespace render {
class TextMesh;
}

class FinishPlateNum : public engine::Behaviour {
public:
    // Scene data; the text on the face's own object when left empty.
    engine::Ref<render::TextMesh> text;

    void Awake() override;
    // A face shows nothing until its plate writes the amount. A face that starts after its
    // plate wrote it (the layout of the level is shown only once the track is ready, and the
    // container may start first) keeps the number.
    void Start() override;
    void Set(std::int64_t number);

private:
    bool isSet = false;
};

}  // namespace fw
