/*
 * Stores pixels as tightly packed RGBA bytes, so pixel (x, y) starts at byte (y * width + x) * 4.
 * Files are read whole by Load and passed to Decode, which turns compressed bytes into that
 * layout, and WritePng goes the other way. Failures are logged and returned as false or an empty
 * optional, not thrown by this code's own checks.
 */
#include "platform/render/image.h"

#include "platform/log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// Private copies of stb: other modules may compile their own without symbol clashes. Optimised
// builds see through stb's own code and warn about it; those warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace fw::render {

Image::Image(int w, int h, Color32 fill) : width_(std::max(0, w)), height_(std::max(0, h)) {
    // The cast comes first so that the whole product is computed in size_t and not in int.
    // Negative sizes have already become 0, which leaves no pixels.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Color32 Image::At(int x, int y) const {
    // Without this return the upper clamp limit would be -1, below the lower one, which std::clamp
    // does not allow.
    if (Empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    // Unlike At, writes outside the picture are ignored, so a shape that crosses the border does
    // not smear along the edge pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Both corners are clamped, so only the overlap counts. On a 4x4 picture, (-1, 0, 3, 1) gives
// columns 0 to 1 of row 0 and averages two pixels. No overlap gives transparent black.
Color Image::MeanColor(int x, int y, int w, int h) const {
    int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    int x1 = std::clamp(x + w, 0, width_), y1 = std::clamp(y + h, 0, height_);
    double sum[4] = {0, 0, 0, 0};
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx, ++n) {
            const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(yy) * width_ + xx) * 4];
            for (int k = 0; k < 4; ++k) sum[k] += p[k];
        }
    if (n == 0) return {0, 0, 0, 0};
    auto f = [&](int k) { return static_cast<float>(sum[k] / n / 255.0); };
    return {f(0), f(1), f(2), f(3)};
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Each row in the upper half trades places with its mirror. With 5 rows, 0 swaps with 4 and 1
    // with 3, while row 2 stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels_.begin() + y * row, pixels_.begin() + (y + 1) * row,
                         pixels_.begin() + (height_ - 1 - y) * row);
}

bool Image::WritePng(const std::string& path) const {
    if (Empty()) {
        engine::Log::Error("Image: an empty picture cannot be written to '{}'", path);
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The error code keeps this from throwing; if the folder is still absent, the write below
    // fails and is logged.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        engine::Log::Error("Image: could not write '{}'", path);
        return false;
    }
    return true;
}

std::optional<Image> Image::Decode(const std::uint8_t* data, std::size_t size,
                                   const std::string& what) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image return RGBA whatever the file holds, so the copy below can count
    // on four bytes per pixel.
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) {
        engine::Log::Error("Image: '{}' could not be decoded: {}", what, stbi_failure_reason());
        return std::nullopt;
    }
    Image img;
    img.width_ = w;
    img.height_ = h;
    img.pixels_.assign(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(decoded);
    return img;
}

std::optional<Image> Image::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Image: '{}' could not be opened", path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size(), path);
}

}  // namespace fw::render
