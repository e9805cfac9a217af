#pragma once
// The digit meshes of a number made of 3D characters (the plates' amounts, counters): one mesh
// per digit, picked by character; anything that is not 1 to 9 shows the zero.
#include "platform/component.h"
#include "platform/render/mesh.h"

#include <memory>

namespace fw {

class SpriteRef : public engine::Component {
public:
    std::shared_ptr<render::Mesh> num0, num1, num2, num3, num4, num5, num6, num7, num8, num9;

    const std::shared_ptr<render::Mesh>& Get(char character) const;
};

}  // namespace fw
