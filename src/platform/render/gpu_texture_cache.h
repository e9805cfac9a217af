#pragma once
// Textures on the GPU, uploaded when first bound and again after a change, freed once the
// texture itself is gone. A plain white texture stands in where a draw has none.
#include "platform/render/texture.h"

#include <memory>
#include <unordered_map>

namespace fw::render {

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The GL name of the texture's GPU copy; the white texture for null or empty ones.
    unsigned Get(const std::shared_ptr<const Texture>& texture);
    unsigned White();
    int Sweep();
    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        unsigned id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> owner;
    };
    void Upload(Entry& e, const Texture& t);
    std::unordered_map<const Texture*, Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace fw::render
