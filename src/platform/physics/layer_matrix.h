#pragma once
#include <array>
#include <cstdint>

namespace fw::physics {

// Which of the 32 layers collide with which; symmetric, everything collides at first.
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix() { masks_.fill(0xFFFFFFFFu); }
    static bool IsValid(int layer) { return layer >= 0 && layer < kLayerCount; }

    bool Collide(int a, int b) const { return (masks_[a] >> b) & 1u; }
    void SetCollide(int a, int b, bool collide) {
        if (collide) {
            masks_[a] |= 1u << b;
            masks_[b] |= 1u << a;
        } else {
            masks_[a] &= ~(1u << b);
            masks_[b] &= ~(1u << a);
        }
    }
    // Layers that layer collides with, as a bit mask.
    std::uint32_t Mask(int layer) const { return masks_[layer]; }
    // Layers that any layer of the given set collides with.
    std::uint32_t MaskOfSet(std::uint32_t layers) const {
        std::uint32_t out = 0;
        for (int l = 0; l < kLayerCount; ++l)
            if ((layers >> l) & 1u) out |= masks_[l];
        return out;
    }

private:
    std::array<std::uint32_t, kLayerCount> masks_;
};

}  // namespace fw::physics
