/*
 * Replaces the class-wide list with a copy of this object's own pictures.
 */
#include "feedback/decorations/sprite_randomizer.h"

namespace fw {

void SpriteRandomizer::Awake() {
    published = sprites;
}

}  // namespace fw
