#pragma once
// The widget toolkit's engine service. Each frame, after the behaviours' Update, it turns the
// primary pointer into hover, press, release, click and drag for the top-most widget under it;
// after LateUpdate it repositions grids, follows anchors, lays out text and builds the draw list
// of every UI root; at render time it hands the list to the installed UIRenderer.
//
// It also holds what widgets share: the fonts, the text shaper and the glyph atlas, the default
// sprite atlas, the current language and the clipboard.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/object.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_renderer.h"

namespace fw::ui {

class FontLibrary;
class GlyphAtlas;
class ScrollView;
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
    const std::string& DefaultLanguage() const { return defaultLanguage; }
    void SetDefaultLanguage(std::string tag) { defaultLanguage = std::move(tag); }

    // --- sprites: the atlas sprites use when they name none
    static constexpr const char* kDefaultAtlasPath = "ui/atlas_main";
    const std::shared_ptr<SpriteAtlas>& DefaultAtlas();
    void SetDefaultAtlas(std::shared_ptr<SpriteAtlas> atlas);

    // --- clipboard (in memory until the face installs the system one)
    IClipboard& Clipboard() { return *clipboard; }
    void SetClipboard(std::unique_ptr<IClipboard> value);

    // --- drawing
    void SetRenderer(UIRenderer* value) { renderer = value; }
    UIRenderer* Renderer() const { return renderer; }
    // Off, no draw list is built (hit testing still works); for headless runs that draw nothing.
    bool buildDrawList = true;
    const UIDrawList& DrawList() const { return drawList; }
    // Repositions, anchors, lays out and builds the draw list now (LateFrame does it too).
    void Rebuild();

    struct Stats {
        int widgets = 0;  // visited this frame
        int drawn = 0;    // that put triangles in the list
        int hitTargets = 0;
    };
    const Stats& FrameStats() const { return stats; }

    // --- pointer
    bool inputEnabled = true;
    // Movement (UI units) after which a press on a scrollable list becomes a drag.
    float dragThreshold = 12.0f;
    // The top-most visible hit target at a screen pixel (bottom-left origin), as last drawn.
    Widget* Raycast(engine::Vector2 pixels) const;
    Widget* Hovered() const { return hovered.Get(); }
    Widget* Pressed() const { return pressed.Get(); }
    bool IsDragging() const { return dragging; }

    // --- keyboard focus and typing
    TextInput* Focused() const { return focused.Get(); }
    void SetFocus(TextInput* input);
    void SubmitText(std::string_view utf8);
    void SubmitKey(EditKey key);

    void Update() override;
    void LateFrame() override;
    void Render() override;

private:
    struct HitEntry {
        engine::Ref<Widget> widget;
        std::array<engine::Vector2, 4> corners;  // pixels
        UIClipRect clip;
    };
    struct Text;
    void BuildRoot(UIRoot* root, int frame);
    void Press(engine::Vector2 p);
    void Release(engine::Vector2 p);
    void UpdateHover(engine::Vector2 p);
    void Send(Widget* target, int what, bool flag);
    engine::Vector2 PixelsToUnits(engine::Vector2 delta) const;

    engine::Application& app;
    std::vector<engine::Ref<UIRoot>> roots;
    std::unique_ptr<Text> text;
    std::vector<int> glyphPageIds;
    std::string defaultLanguage;
    std::shared_ptr<SpriteAtlas> defaultAtlas;
    bool defaultAtlasTried = false;
    std::unique_ptr<IClipboard> clipboard;
    UIRenderer* renderer = nullptr;

    UIDrawList drawList;
    std::vector<HitEntry> hits;
    Stats stats;
    int builtFrame = -1;

    engine::Ref<Widget> hovered;
    engine::Ref<Widget> pressed;
    engine::Ref<ScrollView> dragTarget;
    engine::Ref<TextInput> focused;
    engine::Vector2 pressPosition{0.0f};
    engine::Vector2 lastPointer{0.0f};
    bool pointerKnown = false;
    bool dragging = false;
};

}  // namespace fw::ui
