#pragma once
// The pictures a scene's sprite workers pick from: the randomizer publishes its list class-wide
// when it is created, and each SpriteWorker shows one entry of it, drawn at random, when it
// starts (a field of signs or flowers that are not all alike).
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/render/texture.h"

#include <memory>
#include <vector>

namespace fw {

// One picture: a texture and the part of it shown (an atlas entry).
struct SpritePicture {
    std::shared_ptr<render::Texture> texture;
    engine::Rect uvRect{0, 0, 1, 1};
};

class SpriteRandomizer : public engine::Behaviour {
public:
    std::vector<SpritePicture> sprites;

    // The list the last created randomizer published.
    static const std::vector<SpritePicture>& Sprites() { return published; }

    void Awake() override;

private:
    static inline std::vector<SpritePicture> published;
};

}  // namespace fw
