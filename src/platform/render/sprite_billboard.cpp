/*
 * Keeps enabled sprites in the renderer's list; disabling one leaves the list only if a renderer
 * exists.
 */
#include "platform/render/sprite_billboard.h"

#include "platform/render/renderer.h"

namespace fw::render {

void SpriteBillboard::OnEnable() {
    Renderer::Get().Add(this);
}
void SpriteBillboard::OnDisable() {
    if (Renderer* r = Renderer::Find()) r->Remove(this);
}

}  // namespace fw::render
