/*
 * Runs the widget toolkit's frame. Update feeds input to the pointer router, LateFrame rebuilds
 * the hit targets and, when a renderer or an earlier reader of the list calls for it, the
 * triangles, and Render draws only a list built in the same frame. Raycast reads the targets of
 * the last build, so a query made during Update sees what the previous build left. The text
 * objects and the default atlas are created on first request and then shared.
 */
#include "platform/ui/ui_module.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/font_library.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/text_shaper.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/view_loader.h"

namespace fw::ui {

using engine::Vector2;

// Member order matters: the shaper and the atlas are built from fonts, so it must be constructed
// before them and destroyed after them.
struct UIModule::Text {
    FontLibrary fonts;
    TextShaper shaper{fonts};
    GlyphAtlas atlas{fonts};
    Text() {
        if (!fonts.LoadDefaultFonts())
            engine::Log::Error("UI: some of the default fonts are missing; labels may show boxes");
    }
};

UIModule::UIModule(engine::Application& app)
    : app_(app), clipboard_(std::make_unique<MemoryClipboard>()) {
    SpriteAtlas::RegisterResourceLoader();
    ViewLoader::RegisterResourceLoader();
}

namespace {
// The module of the application asked last: widgets ask many times a frame, and the lookup by
// type costs a string comparison of type names each time.
engine::Application* cachedApp = nullptr;
UIModule* cachedModule = nullptr;
}  // namespace

UIModule::~UIModule() {
    // Without this, Get and TryGet could return a destroyed module if a later application sat at
    // the same address.
    if (cachedModule == this) cachedApp = nullptr, cachedModule = nullptr;
}

UIModule& UIModule::Get() {
    engine::Application& a = engine::Application::Current();
    if (&a != cachedApp || !cachedModule) {
        cachedModule = &a.Module<UIModule>();
        cachedApp = &a;
    }
    return *cachedModule;
}

// Reads the cache but does not fill it, and falls back to FindModule, so asking creates nothing.
UIModule* UIModule::TryGet() {
    engine::Application* a = engine::Application::TryCurrent();
    if (a && a == cachedApp && cachedModule) return cachedModule;
    return a ? a->FindModule<UIModule>() : nullptr;
}

void UIModule::AddRoot(UIRoot* root) {
    for (auto& r : roots_)
        if (r.Get() == root) return;
    roots_.emplace_back(root);
}

void UIModule::RemoveRoot(UIRoot* root) {
    // Also drops references whose root is already gone, so dead entries do not pile up.
    std::erase_if(roots_, [&](const engine::Ref<UIRoot>& r) { return !r || r.Get() == root; });
}

std::vector<UIRoot*> UIModule::Roots() const {
    std::vector<UIRoot*> out;
    for (auto& r : roots_)
        if (UIRoot* p = r.Get()) out.push_back(p);
    // Stable, so roots with equal order keep the order in which they were added.
    std::stable_sort(out.begin(), out.end(),
                     [](const UIRoot* a, const UIRoot* b) { return a->order < b->order; });
    return out;
}

FontLibrary& UIModule::Fonts() {
    if (!text_) text_ = std::make_unique<Text>();
    return text_->fonts;
}
TextShaper& UIModule::Shaper() {
    if (!text_) text_ = std::make_unique<Text>();
    return text_->shaper;
}
GlyphAtlas& UIModule::Glyphs() {
    if (!text_) text_ = std::make_unique<Text>();
    return text_->atlas;
}

// Wraps an atlas page as a texture whose id stays the same for that page, while size, pixels and
// version are read afresh. The pixel pointer belongs to the page and goes stale when its storage
// moves, so Build calls this again. A page out of range gives an empty texture.
UITexture UIModule::GlyphPageTexture(int page) {
    GlyphAtlas& atlas = Glyphs();
    if (page < 0 || static_cast<std::size_t>(page) >= atlas.PageCount()) return {};
    // Ids are indexed by page: asking first for page 2 makes ids for 0, 1 and 2.
    while (glyphPageIds_.size() <= static_cast<std::size_t>(page))
        glyphPageIds_.push_back(NewTextureId());
    const AtlasPage& p = atlas.Page(static_cast<std::size_t>(page));
    return {glyphPageIds_[static_cast<std::size_t>(page)],
            UITextureFormat::Alpha8,
            p.width,
            p.height,
            p.pixels.data(),
            p.version};
}

const std::shared_ptr<SpriteAtlas>& UIModule::DefaultAtlas() {
    if (!defaultAtlas_ && !defaultAtlasTried_) {
        // Tried once: a missing atlas is reported, not looked for again every frame.
        defaultAtlasTried_ = true;
        defaultAtlas_ = SpriteAtlas::Load(kDefaultAtlasPath);
    }
    return defaultAtlas_;
}

void UIModule::SetDefaultAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    defaultAtlas_ = std::move(atlas);
    // Set even for a null atlas, so DefaultAtlas does not load the standard one in its place.
    defaultAtlasTried_ = true;
}

void UIModule::SetClipboard(std::unique_ptr<IClipboard> value) {
    // Null installs a fresh in-memory clipboard, so Clipboard() still has an object to return.
    clipboard_ = value ? std::move(value) : std::make_unique<MemoryClipboard>();
}

// ------------------------------------------------------------------ building

void UIModule::LateFrame() {
    Rebuild();
}

void UIModule::Render() {
    if (renderer_ && buildDrawList && builtFrame_ == engine::Time::frameCount())
        renderer_->Draw(DrawList());
}

void UIModule::Rebuild() {
    Build(buildDrawList && (renderer_ || listWanted_));
}

const UIDrawList& UIModule::DrawList() {
    listWanted_ = true;
    // Builds only once a first Rebuild has run and left out the triangles; Build then sets
    // filled_, so further calls in the frame reuse the result.
    if (builtFrame_ >= 0 && !filled_ && buildDrawList) Build(true);
    return draw_.DrawList();
}

const UIModule::Stats& UIModule::FrameStats() {
    DrawList();
    return draw_.FrameStats();
}

void UIModule::Build(bool fill) {
    const int frame = engine::Time::frameCount();
    draw_.Begin(engine::Screen::width(), engine::Screen::height());
    for (UIRoot* root : Roots())
        if (root->isActiveAndEnabled()) draw_.AddRoot(root, frame, fill);
    filled_ = fill;
    // Glyph pages may have grown (and moved their pixels) after a command first named them.
    for (UITexture& t : draw_.DrawList().textures) {
        for (std::size_t p = 0; p < glyphPageIds_.size(); ++p)
            if (t.id == glyphPageIds_[p]) t = GlyphPageTexture(static_cast<int>(p));
    }
    builtFrame_ = frame;
}

// ------------------------------------------------------------------ pointer

Widget* UIModule::Raycast(Vector2 pixels) const {
    return PointerRouter::Raycast(draw_.HitTargets(), pixels);
}

Vector2 UIModule::PixelsToUnits(Vector2 pixels) const {
    // Takes the first live root in the order of adding, not of drawing.
    for (auto& r : roots_)
        if (UIRoot* root = r.Get()) return pixels * root->PixelSizeAdjustment();
    return pixels;
}

void UIModule::Update() {
    if (inputEnabled) pointer_.Update(app_.input());
}

// ------------------------------------------------------------------ keyboard

void UIModule::SetFocus(TextInput* input) {
    TextInput* old = focused_.Get();
    if (old == input) return;
    // Stored before the callbacks, so an OnSelect that asks Focused() gets the new input.
    focused_ = input;
    if (old) old->OnSelect(false);
    if (input) input->OnSelect(true);
}

void UIModule::SubmitText(std::string_view utf8) {
    if (TextInput* f = focused_.Get()) f->Insert(utf8);
}

void UIModule::SubmitKey(EditKey key) {
    if (TextInput* f = focused_.Get()) f->HandleKey(key);
}

}  // namespace fw::ui
