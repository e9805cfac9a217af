#pragma once
// The widget toolkit's engine service. Each frame, after the behaviours' Update, its pointer
// router turns the primary pointer into hover, press, release, click and drag for the top-most
// widget under it; after LateUpdate its draw list builder repositions grids, follows anchors,
// lays out text, records the hit targets and, where something draws it, builds the draw list of
// every UI root; at render time it hands the list to the installed UIRenderer.
//
// It also holds what widgets share: the fonts, the text shaper and the glyph atlas, the default
// sprite atlas, the current language, the clipboard and the keyboard focus.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/object.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_draw_list_builder.h"
#include "platform/ui/ui_renderer.h"

namespace fw::ui {

class FontLibrary;
class GlyphAtlas;
class TextShaper;
class UIRoot;
class Widget;

class UIModule final : public engine::EngineModule {
public:
    explicit UIModule(engine::Application& app);
    ~UIModule() override;

    // The module of the running application (created on first use).
    static UIModule& Get();
    // Null when the running application has none (or there is no application).
    static UIModule* TryGet();

    // --- roots (they add and remove themselves when enabled and disabled)
    void AddRoot(UIRoot* root);
    void RemoveRoot(UIRoot* root);
    std::vector<UIRoot*> Roots() const;

    // --- text: the default fonts are opened on first use
    FontLibrary& Fonts();
    TextShaper& Shaper();
    GlyphAtlas& Glyphs();
    UITexture GlyphPageTexture(int page);
    // Language tag labels use unless they name their own ("en", "ru", "ja", "ar", ...).
    const std::string& DefaultLanguage() const { return defaultLanguage_; }
    void SetDefaultLanguage(std::string tag) { defaultLanguage_ = std::move(tag); }

    // --- sprites: the atlas sprites use when they name none
    static constexpr const char* kDefaultAtlasPath = "ui/atlas_main";
    const std::shared_ptr<SpriteAtlas>& DefaultAtlas();
    void SetDefaultAtlas(std::shared_ptr<SpriteAtlas> atlas);

    // --- clipboard (in memory until the face installs the system one)
    IClipboard& Clipboard() { return *clipboard_; }
    void SetClipboard(std::unique_ptr<IClipboard> value);

    // --- drawing
    void SetRenderer(UIRenderer* value) { renderer_ = value; }
    UIRenderer* Renderer() const { return renderer_; }
    // Off, no draw list is built (hit testing still works).
    bool buildDrawList = true;
    // This frame's draw list. The widgets fill it only for someone who draws it: a renderer
    // installed here or a caller of this (from the next frame on, each frame's rebuild fills
    // it). Asked after a rebuild that left it empty, it is built now; a headless run that
    // draws nothing never pays for the triangles.
    const UIDrawList& DrawList();
    // Repositions, anchors, lays out and builds the draw list now (LateFrame does it too).
    void Rebuild();

    using Stats = UIDrawListBuilder::Stats;
    // The counts of this frame's draw list (built as DrawList builds it).
    const Stats& FrameStats();

    // --- pointer
    bool inputEnabled = true;
    // Movement (UI units) after which a press on a scrollable list becomes a drag.
    float dragThreshold = 12.0f;
    // The top-most visible hit target at a screen pixel (bottom-left origin), as last drawn.
    Widget* Raycast(engine::Vector2 pixels) const;
    Widget* Hovered() const { return pointer_.Hovered(); }
    Widget* Pressed() const { return pointer_.Pressed(); }
    bool IsDragging() const { return pointer_.IsDragging(); }
    // A distance in screen pixels in the UI units of the first root (unchanged without one).
    engine::Vector2 PixelsToUnits(engine::Vector2 pixels) const;

    // --- keyboard focus and typing
    TextInput* Focused() const { return focused_.Get(); }
    void SetFocus(TextInput* input);
    void SubmitText(std::string_view utf8);
    void SubmitKey(EditKey key);

    void Update() override;
    void LateFrame() override;
    void Render() override;

private:
    struct Text;

    engine::Application& app_;
    std::vector<engine::Ref<UIRoot>> roots_;
    std::unique_ptr<Text> text_;
    std::vector<int> glyphPageIds_;
    std::string defaultLanguage_;
    std::shared_ptr<SpriteAtlas> defaultAtlas_;
    bool defaultAtlasTried_ = false;
    std::unique_ptr<IClipboard> clipboard_;
    UIRenderer* renderer_ = nullptr;

    void Build(bool fill);

    UIDrawListBuilder draw_;
    int builtFrame_ = -1;
    bool filled_ = false;      // whether the last build filled the draw list
    bool listWanted_ = false;  // someone has read the draw list: fill it every frame
    PointerRouter pointer_{*this};
    engine::Ref<TextInput> focused_;
};

}  // namespace fw::ui
