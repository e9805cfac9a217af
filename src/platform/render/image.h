#pragma once
// An RGBA picture in memory: what a screenshot reads back and what textures are decoded into.
// Row 0 is the top row, as in a PNG file.
#include "platform/render/mesh.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw::render {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 255});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Four bytes per pixel, rows top to bottom.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() { return pixels_; }

    // Pixel at column x, row y (0 = top); clamped to the picture.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    // Mean colour of a rectangle of pixels (clamped to the picture).
    Color MeanColor(int x, int y, int w, int h) const;

    // Reverses the row order (OpenGL reads rows bottom to top).
    void FlipVertically();

    // Writes a PNG; false (with a log line) when the file cannot be written.
    bool WritePng(const std::string& path) const;
    // Reads a PNG, JPEG or other format stb_image knows; nothing (with a log line) on failure.
    static std::optional<Image> Load(const std::string& path);
    static std::optional<Image> Decode(const std::uint8_t* data, std::size_t size,
                                       const std::string& what);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace fw::render
