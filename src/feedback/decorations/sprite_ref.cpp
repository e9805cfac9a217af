/*
 * Picks one of the component's ten digit meshes by character.
 */
#include "feedback/decorations/sprite_ref.h"

namespace fw {

const std::shared_ptr<render::Mesh>& SpriteRef::Get(char character) const {
    switch (character) {
        case '1':
            return num1;
        case '2':
            return num2;
        case '3':
            return num3;
        case '4':
            return num4;
        case '5':
            return num5;
        case '6':
            return num6;
        case '7':
            return num7;
        case '8':
            return num8;
        case '9':
            return num9;
        // '0' has no case of its own: it lands here together with signs, separators and letters,
        // so the result always names a member.
        default:
            return num0;
    }
}

}  // namespace fw
