#pragma once
// A widget that draws a sprite of an atlas by name: stretched over the rectangle (simple), with
// its borders kept and only the middle stretched (sliced, 9-slice), or partly drawn (filled:
// horizontal, vertical or radial by a fill amount).
#include <memory>
#include <string>

#include "platform/ui/sprite_atlas.h"
#include "platform/ui/widget.h"

namespace fw::ui {

enum class SpriteType { Simple, Sliced, Filled };

enum class FillDirection {
    Horizontal,  // from the left (inverted: from the right)
    Vertical,    // from the bottom (inverted: from the top)
    Radial360,   // clockwise from twelve o'clock (inverted: anticlockwise)
};

class Sprite : public Widget {
public:
    // The atlas; without one, the toolkit's default atlas (UIModule::DefaultAtlas).
    const std::shared_ptr<SpriteAtlas>& Atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<SpriteAtlas> value);
    // By resource path ("ui/atlas_main"); logged when it cannot be loaded.
    void SetAtlas(const std::string& path);

    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(std::string value);
    // The sprite drawn, or null when the atlas has none of that name.
    const SpriteData* GetSpriteData() const;

    SpriteType Type() const { return type_; }
    void SetType(SpriteType value) { type_ = value; }
    FillDirection GetFillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection value) { fillDirection_ = value; }
    // How much of a filled sprite is drawn, 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);
    bool invert = false;
    // Whether a sliced sprite draws its middle.
    bool fillCenter = true;

    // Sets the size to the sprite's own size in texels.
    void MakePixelPerfect();

    void OnFill(UIGeometry& geometry) override;
    // Makes sure the atlas is there: it is loaded with the first screen that shows a sprite,
    // whether or not that screen is drawn, and not later in the middle of a ride.
    void OnEnable() override;

private:
    const SpriteAtlas* ResolveAtlas() const;
    void FillSimple(UIGeometry& g, const SpriteData& s) const;
    void FillSliced(UIGeometry& g, const SpriteData& s) const;
    void FillFilled(UIGeometry& g, const SpriteData& s) const;

    std::shared_ptr<SpriteAtlas> atlas_;
    std::string spriteName_;
    SpriteType type_ = SpriteType::Simple;
    FillDirection fillDirection_ = FillDirection::Radial360;
    float fillAmount_ = 1.0f;
    mutable bool warned_ = false;
};

}  // namespace fw::ui
