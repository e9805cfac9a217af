#pragma once
// Rasterises a draw list into an RGBA image on the CPU, so that the toolkit's output can be
// checked and saved without a GPU: nearest sampling, source-over blending, clip rectangles.
#include <optional>

#include "platform/render/image.h"
#include "platform/ui/ui_renderer.h"

namespace fw::ui {

class SoftwareUIRenderer final : public UIRenderer {
public:
    // Filled before each frame; unset keeps what the image holds (drawing over a picture).
    std::optional<render::Color32> clearColor = render::Color32{0, 0, 0, 255};

    // Draws into Target(), resized to the list's screen size.
    void Draw(const UIDrawList& list) override;
    const render::Image& Target() const { return target_; }
    render::Image& Target() { return target_; }

    // The rasteriser itself; the image's row 0 is the top of the screen.
    static void Rasterize(const UIDrawList& list, render::Image& image);

private:
    render::Image target_;
};

}  // namespace fw::ui
