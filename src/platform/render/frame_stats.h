#pragma once
#include <cstdint>

namespace fw::render {

// What the renderer did in the last frame.
struct FrameStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    std::int64_t vertices = 0;
    int visibleRenderers = 0;  // mesh renderers drawn (each instance counts)
    int culledRenderers = 0;   // outside the view, past a layer's distance, or masked out
    int materialChanges = 0;   // times the material state was set up
    int particles = 0;         // particles and sprites drawn
    int cameras = 0;
    int meshUploads = 0;  // meshes sent to the GPU this frame (new or changed)
};

}  // namespace fw::render
