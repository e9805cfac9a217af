/*
 * Copies one randomly drawn entry of the shared picture list onto the object's sprite, once, at
 * start.
 */
#include "feedback/decorations/sprite_worker.h"

#include "feedback/decorations/sprite_randomizer.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/sprite_billboard.h"

namespace fw {

void SpriteWorker::Start() {
    // The list is filled in an Awake, so it is read here in Start and not earlier.
    const auto& list = SpriteRandomizer::Sprites();
    auto* sprite = GetComponent<render::SpriteBillboard>();
    if (!sprite || list.empty()) return;
    const SpritePicture& picked =
        list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    sprite->texture = picked.texture;
    sprite->uvRect = picked.uvRect;
}

}  // namespace fw
