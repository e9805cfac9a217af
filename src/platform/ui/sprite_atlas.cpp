/*
 * Pairs an atlas picture with a table of named rectangles. Load registers LoadFromResources with
 * Resources and asks for the path; that loader reads the JSON, finds the texture beside it and
 * hands both to FromJson, which checks entries against the picture's size. Pixels may come late or
 * go early: GetImage runs a stored painter on first use, and DropPixels empties the picture while
 * sprites, size and texture id stay.
 */
#include "platform/ui/sprite_atlas.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace fw::ui {

// image_ is declared before width_ and height_, so they are measured on the moved-in member rather
// than on the spent parameter.
SpriteAtlas::SpriteAtlas(std::string name, render::Image image)
    : name_(std::move(name)),
      image_(std::move(image)),
      width_(image_.Width()),
      height_(image_.Height()),
      textureId_(NewTextureId()) {}

// The painter must return a picture of this size: Texture pairs these numbers with its pixels, and
// nothing measures the result.
SpriteAtlas::SpriteAtlas(std::string name, int width, int height,
                         std::function<render::Image()> paint)
    : name_(std::move(name)),
      paint_(std::move(paint)),
      width_(width),
      height_(height),
      textureId_(NewTextureId()) {}

void SpriteAtlas::DropPixels() {
    image_ = render::Image();
    // Without this, a painter not yet run would bring pixels back at the next GetImage.
    paint_ = nullptr;
}

const render::Image& SpriteAtlas::GetImage() const {
    if (paint_) {
        image_ = paint_();
        paint_ = nullptr;
    }
    return image_;
}

const SpriteData* SpriteAtlas::GetSprite(std::string_view spriteName) const {
    // std::less<> lets the view be looked up without building a string. The pointer returned stays
    // valid while sprites are added, since map nodes don't move.
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteAtlas::AddSprite(SpriteData sprite) {
    std::string key = sprite.name;
    sprites_[key] = std::move(sprite);
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (auto& [n, s] : sprites_) out.push_back(n);
    return out;
}

UITexture SpriteAtlas::Texture() const {
    // Fetched first, since this may run the painter. The pixel pointer below is borrowed from
    // image_ and dies with DropPixels or the atlas.
    const render::Image& image = GetImage();
    return {textureId_,
            UITextureFormat::Rgba8,
            width_,
            height_,
            image.Empty() ? nullptr : image.Pixels().data(),
            1};
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const std::string& name,
                                                   const nlohmann::json& doc, render::Image image) {
    auto atlas = std::make_shared<SpriteAtlas>(name, std::move(image));
    const auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) {
        engine::Log::Error("SpriteAtlas '{}': no \"sprites\" list", name);
        return atlas;
    }
    const int w = atlas->image_.Width(), h = atlas->image_.Height();
    for (const auto& e : *sprites) {
        try {
            SpriteData s;
            s.name = e.at("name").get<std::string>();
            s.x = e.at("x").get<int>();
            s.y = e.at("y").get<int>();
            s.width = e.at("w").get<int>();
            s.height = e.at("h").get<int>();
            // Without a border the four edges stay 0; a list shorter than four makes at() throw,
            // and the whole entry is skipped.
            if (auto b = e.find("border"); b != e.end()) {
                s.borderLeft = b->at(0).get<int>();
                s.borderBottom = b->at(1).get<int>();
                s.borderRight = b->at(2).get<int>();
                s.borderTop = b->at(3).get<int>();
            }
            // A sprite may touch the edge but not cross it: in a width of 256, x 196 with w 60
            // ends at 256 and passes, while x 200 ends at 260 and is refused.
            if (s.x < 0 || s.y < 0 || s.width <= 0 || s.height <= 0 || s.x + s.width > w ||
                s.y + s.height > h) {
                engine::Log::Error("SpriteAtlas '{}': sprite '{}' lies outside the {} x {} texture",
                                   name, s.name, w, h);
                continue;
            }
            atlas->AddSprite(std::move(s));
        } catch (const nlohmann::json::exception& ex) {
            engine::Log::Error("SpriteAtlas '{}': bad sprite entry {}: {}", name, e.dump(),
                               ex.what());
        }
    }
    return atlas;
}

namespace {

std::shared_ptr<SpriteAtlas> LoadFromResources(const std::string& path) {
    const std::string jsonPath = path + ".json";
    if (!engine::Resources::Exists(jsonPath)) {
        engine::Log::Error("SpriteAtlas: no atlas '{}' ({} not found)", path, jsonPath);
        return nullptr;
    }
    auto doc = engine::Resources::LoadJson(jsonPath);
    if (!doc) return nullptr;
    std::string texture = doc->value("texture", "");
    std::string texturePath =
        (std::filesystem::path(path).parent_path() / texture).generic_string();
    auto full = texture.empty() ? std::nullopt : engine::Resources::Locate(texturePath);
    if (!full) {
        engine::Log::Error("SpriteAtlas '{}': its texture '{}' is missing", path, texturePath);
        return nullptr;
    }
    auto image = render::Image::Load(full->string());
    if (!image) return nullptr;
    auto atlas = SpriteAtlas::FromJson(path, *doc, std::move(*image));
    const engine::Application* app = engine::Application::TryCurrent();
    // Comes after FromJson, which needs the picture's size to check the rectangles. With no
    // current application the pixels are kept.
    if (app && !app->keepsPresentationData()) atlas->DropPixels();
    return atlas;
}

}  // namespace

void SpriteAtlas::RegisterResourceLoader() {
    engine::Resources::RegisterLoader<SpriteAtlas>(LoadFromResources);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& path) {
    RegisterResourceLoader();
    return engine::Resources::Load<SpriteAtlas>(path);
}

}  // namespace fw::ui
