#pragma once
// What draws the toolkit's draw list: the GL pass over the 3D view in a window, the software
// rasteriser in tests. Called once per frame, after the scene, with the list of that frame.
#include "platform/ui/ui_draw_list.h"

namespace fw::ui {

class UIRenderer {
public:
    virtual ~UIRenderer() = default;
    // Draws every command in order: alpha blending (source over), each command's texture
    // (kNoTexture: vertex colour only; Alpha8: coverage scales the vertex colour's alpha) and
    // its clip rectangle as a scissor. Texture coordinates are texels (divide by the texture's
    // size); textures whose version changed since the last upload are uploaded again.
    virtual void Draw(const UIDrawList& list) = 0;
};

}  // namespace fw::ui
