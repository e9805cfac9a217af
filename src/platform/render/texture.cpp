/*
 * Pairs a CPU-side picture with its filter and wrap settings and takes a fresh version number
 * whenever one of these is set. Renaming leaves the version alone. Loading goes through the shared
 * resource cache, which calls back into the loader registered here.
 */
#include "platform/render/texture.h"

#include "platform/log.h"
#include "platform/resources.h"

#include <atomic>

namespace fw::render {

namespace {
std::atomic<std::uint64_t> nextVersion{1};
}

Texture::Texture() {
    Touch();
}
Texture::Texture(Image img) : image_(std::move(img)) {
    Touch();
}

void Texture::Touch() {
    version_ = nextVersion.fetch_add(1);
}

void Texture::SetImage(Image value) {
    image_ = std::move(value);
    Touch();
}
void Texture::SetFilter(FilterMode value) {
    filter_ = value;
    Touch();
}
void Texture::SetWrap(WrapMode value) {
    wrap_ = value;
    Touch();
}

void Texture::RegisterResourceLoader() {
    engine::Resources::RegisterLoader<Texture>(
        [](const std::string& path) -> std::shared_ptr<Texture> {
            auto file = engine::Resources::Locate(path);
            if (!file) {
                engine::Log::Error("Texture: no file '{}' below assets/", path);
                return nullptr;
            }
            auto img = Image::Load(file->string());
            // A null result is not put into the resource cache, so a later Load of the same path
            // tries the file again.
            if (!img) return nullptr;
            auto tex = std::make_shared<Texture>(std::move(*img));
            tex->SetName(path);
            return tex;
        });
}

std::shared_ptr<Texture> Texture::Load(const std::string& resourcePath) {
    // The static initializer runs once, before the first lookup; without a registered loader that
    // lookup would return null.
    static const bool registered = (RegisterResourceLoader(), true);
    (void)registered;
    return engine::Resources::Load<Texture>(resourcePath);
}

}  // namespace fw::render
