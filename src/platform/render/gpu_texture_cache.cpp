/*
 * Keeps one GL texture per Texture object, found by the object's address and refreshed when its
 * version number differs. Get uploads only on such a change and otherwise returns the stored name.
 * A weak reference in each entry tells whether the address still belongs to the texture that was
 * uploaded. Clear, and so the destructor, deletes GL names and needs the GL context current while
 * textures are held.
 */
#include "platform/render/gpu_texture_cache.h"

#include <epoxy/gl.h>

namespace fw::render {

GpuTextureCache::~GpuTextureCache() {
    Clear();
}

unsigned GpuTextureCache::White() {
    if (!white_) {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

unsigned GpuTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->GetImage().Empty()) return White();
    Entry& e = entries_[texture.get()];
    // An expired owner at this address means a new texture took the place of a destroyed one, so
    // the stored version says nothing about it. The old GL name is then filled again instead of
    // leaking.
    if (e.id == 0 || e.version != texture->Version() || e.owner.expired()) {
        Upload(e, *texture);
        e.owner = texture;
    }
    return e.id;
}

void GpuTextureCache::Upload(Entry& e, const Texture& t) {
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Image rows run top to bottom and texture coordinate v = 0 is the bottom, so rows go in
    // reversed.
    const Image& img = t.GetImage();
    // The flip works on a copy because the source is const and keeps its top-first order.
    Image flipped = img;
    flipped.FlipVertically();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.Width(), img.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.Pixels().data());
    bool mip = t.Filter() == FilterMode::Trilinear;
    if (mip) glGenerateMipmap(GL_TEXTURE_2D);
    GLint mag = t.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only the trilinear filter samples mip levels, and only it had them generated above.
    GLint min = t.Filter() == FilterMode::Point ? GL_NEAREST
                : mip                           ? GL_LINEAR_MIPMAP_LINEAR
                                                : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = t.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = t.Version();
}

int GpuTextureCache::Sweep() {
    int freed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The key may point at freed memory here, so only the weak reference is consulted.
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

void GpuTextureCache::Clear() {
    for (auto& [t, e] : entries_)
        if (e.id) glDeleteTextures(1, &e.id);
    entries_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace fw::render
