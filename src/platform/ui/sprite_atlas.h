#pragma once
// Named pictures packed into one texture, as the atlas tool writes them: a PNG and a JSON of
// each sprite's rectangle and 9-slice borders. Loaded by resource path without extension
// ("ui/atlas_main" reads ui/atlas_main.json and the PNG it names beside it).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/image.h"
#include "platform/ui/ui_draw_list.h"

namespace fw::ui {

struct SpriteData {
    std::string name;
    // Rectangle in the atlas, in texels, y down from the top row.
    int x = 0, y = 0, width = 0, height = 0;
    // Parts of the edges that a sliced sprite keeps unstretched, in texels (= UI units).
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool HasBorder() const { return borderLeft | borderBottom | borderRight | borderTop; }
};

class SpriteAtlas {
public:
    SpriteAtlas(std::string name, render::Image image);
    // An atlas of that size whose picture is painted the first time its pixels or its texture
    // are asked for: a picture made for a screen that nothing draws is never painted.
    SpriteAtlas(std::string name, int width, int height, std::function<render::Image()> paint);

    // The atlas at a resource path, through Resources (cached); null, logged, when missing.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& path);
    static void RegisterResourceLoader();
    // The sprites of an atlas JSON document over an image; bad entries are logged and skipped.
    static std::shared_ptr<SpriteAtlas> FromJson(const std::string& name,
                                                 const nlohmann::json& document,
                                                 render::Image image);

    const std::string& Name() const { return name_; }
    // Null when there is no sprite of that name.
    const SpriteData* GetSprite(std::string_view spriteName) const;
    void AddSprite(SpriteData sprite);
    std::vector<std::string> SpriteNames() const;
    std::size_t SpriteCount() const { return sprites_.size(); }

    // The atlas picture; empty once its pixels are dropped. Width and height stay.
    const render::Image& GetImage() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    UITexture Texture() const;
    // Lets the pixels go and keeps the sprites and the size: for a run that draws nothing
    // (Application::keepsPresentationData), which loads its atlases this way.
    void DropPixels();

private:
    std::string name_;
    // Painted on first use when made with a painter (the painter is let go then).
    mutable render::Image image_;
    mutable std::function<render::Image()> paint_;
    int width_ = 0, height_ = 0;
    int textureId_;
    std::map<std::string, SpriteData, std::less<>> sprites_;
};

}  // namespace fw::ui
