#pragma once
// A picture for materials and sprites. The pixels stay on the CPU side; the renderer uploads
// them when a material that uses the texture is first drawn, and again after a change.
#include "platform/render/image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fw::render {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
public:
    Texture();
    explicit Texture(Image image);

    // A texture from a file below assets/ (through Resources, so it is cached and shared);
    // null with a log line when the file is missing or not a picture.
    static std::shared_ptr<Texture> Load(const std::string& resourcePath);
    // Registers the loader that Resources::Load<Texture> uses (done by the renderer).
    static void RegisterResourceLoader();

    const std::string& Name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    const Image& GetImage() const { return image_; }
    void SetImage(Image value);

    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode value);
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode value);

    // Changes with every edit and is unique across textures (the GPU copy is keyed by it).
    std::uint64_t Version() const { return version_; }

private:
    void Touch();
    std::string name_;
    Image image_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    std::uint64_t version_ = 0;
};

}  // namespace fw::render
