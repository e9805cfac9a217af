#include "platform/ui/ui_module.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/font_library.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/grid.h"
#include "platform/ui/panel.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_shaper.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/view_loader.h"
#include "platform/ui/widget.h"

namespace fw::ui {

using engine::Vector2;

struct UIModule::Text {
    FontLibrary fonts;
    TextShaper shaper{fonts};
    GlyphAtlas atlas{fonts};
    Text() {
        if (!fonts.LoadDefaultFonts())
            engine::Log::Error("UI: some of the default fonts are missing; labels may show boxes");
    }
};

namespace {

enum Signal { kHover, kPress, kClick };

// The local placement of a transform as a 2D map (rotation about the screen's normal, scale).
Affine2D LocalMap(const engine::Transform* t) {
    const engine::Vector3 p = t->localPosition();
    const engine::Vector3 s = t->localScale();
    const engine::Quaternion q = t->localRotation();
    if (q == engine::Quaternion(1, 0, 0, 0)) return {s.x, 0.0f, 0.0f, s.y, p.x, p.y};
    const glm::mat3 r = glm::mat3_cast(q);
    return {r[0][0] * s.x, r[0][1] * s.x, r[1][0] * s.y, r[1][1] * s.y, p.x, p.y};
}

bool InsideQuad(const std::array<Vector2, 4>& q, Vector2 p) {
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[static_cast<std::size_t>(i)], b = q[static_cast<std::size_t>((i + 1) % 4)];
        float e = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        pos |= e > 0.0f;
        neg |= e < 0.0f;
    }
    return !(pos && neg);
}

UIClipRect PixelBounds(const std::array<Vector2, 4>& q) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vector2& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    int ix1 = static_cast<int>(std::ceil(x1)), iy1 = static_cast<int>(std::ceil(y1));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// The rounded-in pixel rectangle a clipping panel lets through.
UIClipRect ClipBounds(const std::array<Vector2, 4>& q) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vector2& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

}  // namespace

UIModule::UIModule(engine::Application& app_)
    : app(app_), clipboard(std::make_unique<MemoryClipboard>()) {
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

UIModule* UIModule::TryGet() {
    engine::Application* a = engine::Application::TryCurrent();
    if (a && a == cachedApp && cachedModule) return cachedModule;
    return a ? a->FindModule<UIModule>() : nullptr;
}

void UIModule::AddRoot(UIRoot* root) {
    for (auto& r : roots)
        if (r.Get() == root) return;
    roots.emplace_back(root);
}

void UIModule::RemoveRoot(UIRoot* root) {
    std::erase_if(roots, [&](const engine::Ref<UIRoot>& r) { return !r || r.Get() == root; });
}

std::vector<UIRoot*> UIModule::Roots() const {
    std::vector<UIRoot*> out;
    for (auto& r : roots)
        if (UIRoot* p = r.Get()) out.push_back(p);
    std::stable_sort(out.begin(), out.end(),
                     [](const UIRoot* a, const UIRoot* b) { return a->order < b->order; });
    return out;
}

FontLibrary& UIModule::Fonts() {
    if (!text) text = std::make_unique<Text>();
    return text->fonts;
}
TextShaper& UIModule::Shaper() {
    if (!text) text = std::make_unique<Text>();
    return text->shaper;
}
GlyphAtlas& UIModule::Glyphs() {
    if (!text) text = std::make_unique<Text>();
    return text->atlas;
}

UITexture UIModule::GlyphPageTexture(int page) {
    GlyphAtlas& atlas = Glyphs();
    if (page < 0 || static_cast<std::size_t>(page) >= atlas.PageCount()) return {};
    while (glyphPageIds.size() <= static_cast<std::size_t>(page))
        glyphPageIds.push_back(NewTextureId());
    const AtlasPage& p = atlas.Page(static_cast<std::size_t>(page));
    return {glyphPageIds[static_cast<std::size_t>(page)],
            UITextureFormat::Alpha8,
            p.width,
            p.height,
            p.pixels.data(),
            p.version};
}

const std::shared_ptr<SpriteAtlas>& UIModule::DefaultAtlas() {
    if (!defaultAtlas && !defaultAtlasTried) {
        // Tried once: a missing atlas is reported, not looked for again every frame.
        defaultAtlasTried = true;
        defaultAtlas = SpriteAtlas::Load(kDefaultAtlasPath);
    }
    return defaultAtlas;
}

void UIModule::SetDefaultAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    defaultAtlas = std::move(atlas);
    defaultAtlasTried = true;
}

void UIModule::SetClipboard(std::unique_ptr<IClipboard> value) {
    clipboard = value ? std::move(value) : std::make_unique<MemoryClipboard>();
}

// ------------------------------------------------------------------ building

void UIModule::LateFrame() {
    Rebuild();
}

void UIModule::Render() {
    if (renderer && buildDrawList && builtFrame == engine::Time::frameCount())
        renderer->Draw(drawList);
}

void UIModule::Rebuild() {
    const int frame = engine::Time::frameCount();
    drawList.Clear();
    hits.clear();
    stats = {};
    drawList.screenWidth = engine::Screen::width();
    drawList.screenHeight = engine::Screen::height();
    for (UIRoot* root : Roots())
        if (root->isActiveAndEnabled()) BuildRoot(root, frame);
    // Glyph pages may have grown (and moved their pixels) after a command first named them.
    for (UITexture& t : drawList.textures) {
        for (std::size_t p = 0; p < glyphPageIds.size(); ++p)
            if (t.id == glyphPageIds[p]) t = GlyphPageTexture(static_cast<int>(p));
    }
    builtFrame = frame;
}

void UIModule::BuildRoot(UIRoot* root, int frame) {
    engine::GameObject* rootObject = root->gameObject();
    struct Group {
        int depth;
        int order;
        UIClipRect clip;
    };
    struct Entry {
        Widget* widget;
        Affine2D toRoot;
        float parentAlpha;
        int group;
        bool ownsGroup;  // a panel comes first in its own group: below its widgets
        int depth;
        int order;
    };
    thread_local std::vector<Group> groups;
    thread_local std::vector<Entry> entries;
    groups.clear();
    entries.clear();

    const float ppu = root->PixelsPerUnit();
    const Affine2D toPixels{ppu,
                            0.0f,
                            0.0f,
                            ppu,
                            static_cast<float>(root->ScreenWidth()) * 0.5f,
                            static_cast<float>(root->ScreenHeight()) * 0.5f};
    groups.push_back({0, -1, UIClipRect{0, 0, root->ScreenWidth(), root->ScreenHeight()}});
    int order = 0;

    auto visit = [&](auto& self, engine::Transform* t, const Affine2D& parentToRoot, float alpha,
                     int group, bool isRoot) -> void {
        engine::GameObject* go = t->gameObject();
        if (!go->activeSelf()) return;
        // Parents before children: a grid places its cells, an anchored widget follows its
        // targets, a label lays out its text (and may change its size), then it is placed.
        Widget* w = nullptr;
        for (auto& c : go->components()) {
            if (c->IsDestroyRequested()) continue;
            if (auto* g = dynamic_cast<Grid*>(c.get())) {
                if (g->repositionNow && g->enabled()) g->Reposition();
            } else if (!w) {
                w = dynamic_cast<Widget*>(c.get());
            }
        }
        if (w && !w->enabled()) w = nullptr;
        if (w) {
            if (w->IsAnchored() && w->updateAnchors == AnchorUpdate::OnUpdate &&
                w->anchorFrame != frame)
                w->UpdateAnchors();
            w->UpdateLayout(ppu);
        }
        const Affine2D m = isRoot ? Affine2D{} : LocalMap(t).Then(parentToRoot);
        float childAlpha = alpha;
        int childGroup = group;
        if (w) {
            childAlpha = alpha * w->Alpha();
            if (w->IsPanel()) {
                auto* panel = static_cast<Panel*>(w);
                UIClipRect clip = groups[static_cast<std::size_t>(group)].clip;
                if (panel->Clips()) {
                    const Affine2D px = m.Then(toPixels);
                    std::array<Vector2, 4> c = panel->LocalCorners();
                    for (auto& p : c) p = px.Apply(p);
                    clip = clip.Intersect(ClipBounds(c));
                }
                groups.push_back({panel->Depth(), order, clip});
                childGroup = static_cast<int>(groups.size()) - 1;
            }
            entries.push_back({w, m, alpha, childGroup, childGroup != group, w->Depth(), order});
            ++order;
        }
        // By index: a reposition handler may add objects while the tree is walked.
        for (std::size_t i = 0; i < t->children().size(); ++i)
            self(self, t->children()[i], m, childAlpha, childGroup, false);
    };
    visit(visit, rootObject->transform(), Affine2D{}, 1.0f, 0, true);

    std::vector<int> rank(groups.size());
    {
        std::vector<int> byOrder(groups.size());
        for (std::size_t i = 0; i < groups.size(); ++i) byOrder[i] = static_cast<int>(i);
        std::stable_sort(byOrder.begin(), byOrder.end(), [](int a, int b) {
            return std::tie(groups[static_cast<std::size_t>(a)].depth,
                            groups[static_cast<std::size_t>(a)].order) <
                   std::tie(groups[static_cast<std::size_t>(b)].depth,
                            groups[static_cast<std::size_t>(b)].order);
        });
        for (std::size_t i = 0; i < byOrder.size(); ++i)
            rank[static_cast<std::size_t>(byOrder[i])] = static_cast<int>(i);
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const bool aw = !a.ownsGroup, bw = !b.ownsGroup;
        return std::tie(rank[static_cast<std::size_t>(a.group)], aw, a.depth, a.order) <
               std::tie(rank[static_cast<std::size_t>(b.group)], bw, b.depth, b.order);
    });

    for (const Entry& e : entries) {
        ++stats.widgets;
        Widget* w = e.widget;
        if (e.parentAlpha * w->Alpha() < 0.001f) continue;
        const Affine2D map = e.toRoot.Then(toPixels);
        std::array<Vector2, 4> corners = w->LocalCorners();
        for (auto& p : corners) p = map.Apply(p);
        const UIClipRect& clip = groups[static_cast<std::size_t>(e.group)].clip;
        // A zero-sized widget (an empty input's label, with its caret) gets a pixel of room.
        UIClipRect box = PixelBounds(corners);
        if (box.width == 0 || box.height == 0)
            box = {box.x - 1, box.y - 1, box.width + 2, box.height + 2};
        if (box.Intersect(clip).Empty()) continue;
        if (buildDrawList) {
            const std::size_t before = drawList.indices.size();
            UIGeometry geometry(drawList, map, clip, e.parentAlpha, ppu);
            w->OnFill(geometry);
            if (drawList.indices.size() != before) ++stats.drawn;
        }
        if (w->raycastTarget) {
            hits.push_back({engine::Ref<Widget>(w), corners, clip});
            ++stats.hitTargets;
        }
    }
}

// ------------------------------------------------------------------ pointer

Widget* UIModule::Raycast(Vector2 p) const {
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        Widget* w = it->widget.Get();
        if (!w || !w->isActiveAndEnabled()) continue;
        const UIClipRect& c = it->clip;
        if (p.x < static_cast<float>(c.x) || p.y < static_cast<float>(c.y) ||
            p.x >= static_cast<float>(c.x + c.width) || p.y >= static_cast<float>(c.y + c.height))
            continue;
        if (InsideQuad(it->corners, p)) return w;
    }
    return nullptr;
}

void UIModule::Send(Widget* target, int what, bool flag) {
    if (!target) return;
    std::vector<IPointerHandler*> handlers;
    for (auto& c : target->gameObject()->components()) {
        auto* h = dynamic_cast<IPointerHandler*>(c.get());
        if (!h || c->IsDestroyRequested()) continue;
        if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && !b->isActiveAndEnabled())
            continue;
        handlers.push_back(h);
    }
    for (IPointerHandler* h : handlers) {
        switch (what) {
            case kHover:
                h->OnHover(flag);
                break;
            case kPress:
                h->OnPress(flag);
                break;
            default:
                h->OnClick();
                break;
        }
    }
}

Vector2 UIModule::PixelsToUnits(Vector2 delta) const {
    for (auto& r : roots)
        if (UIRoot* root = r.Get()) return delta * root->PixelSizeAdjustment();
    return delta;
}

void UIModule::UpdateHover(Vector2 p) {
    Widget* over = Raycast(p);
    Widget* old = hovered.Get();
    if (over == old) return;
    hovered = over;
    if (old) Send(old, kHover, false);
    if (over) Send(over, kHover, true);
}

void UIModule::Press(Vector2 p) {
    Widget* target = Raycast(p);
    pressed = target;
    pressPosition = p;
    dragging = false;
    dragTarget = nullptr;
    if (target) {
        for (engine::Transform* t = target->transform(); t; t = t->parent()) {
            auto* s = t->gameObject()->GetComponent<ScrollView>();
            if (s && s->isActiveAndEnabled()) {
                dragTarget = s;
                break;
            }
        }
    }
    // A press anywhere but on the focused input takes the keyboard focus away.
    if (TextInput* f = focused.Get(); f && (!target || target->gameObject() != f->gameObject()))
        SetFocus(nullptr);
    if (target) Send(target, kPress, true);
}

void UIModule::Release(Vector2 p) {
    Widget* target = pressed.Get();
    ScrollView* scroll = dragTarget.Get();
    const bool wasDragging = dragging;
    pressed = nullptr;
    dragTarget = nullptr;
    dragging = false;
    if (wasDragging && scroll) scroll->EndDrag();
    if (!target) return;
    Send(target, kPress, false);
    if (!wasDragging && Raycast(p) == target) Send(target, kClick, true);
}

void UIModule::Update() {
    if (!inputEnabled) return;
    const engine::InputState& in = app.input();
    const Vector2 p = in.pointerPosition();
    const bool down = in.pointerPressed(), up = in.pointerReleased();
    if (p != lastPointer || down || up) pointerKnown = true;
    if (pointerKnown) UpdateHover(p);
    if (down && up) {
        // Both in one frame: the order follows from whether the pointer is held at the end.
        if (in.pointerHeld()) {
            Release(p);
            Press(p);
        } else {
            Press(p);
            Release(p);
        }
    } else if (down) {
        Press(p);
    } else if (up) {
        Release(p);
    }
    if (in.pointerHeld() && pressed && !down) {
        if (ScrollView* s = dragTarget.Get()) {
            if (!dragging) {
                if (glm::length(PixelsToUnits(p - pressPosition)) > dragThreshold) {
                    // The content catches up with the whole way the pointer went since the press.
                    dragging = true;
                    s->BeginDrag();
                    s->Drag(PixelsToUnits(p - pressPosition));
                }
            } else if (p != lastPointer) {
                s->Drag(PixelsToUnits(p - lastPointer));
            }
        }
    }
    lastPointer = p;
}

// ------------------------------------------------------------------ keyboard

void UIModule::SetFocus(TextInput* input) {
    TextInput* old = focused.Get();
    if (old == input) return;
    focused = input;
    if (old) old->OnSelect(false);
    if (input) input->OnSelect(true);
}

void UIModule::SubmitText(std::string_view utf8) {
    if (TextInput* f = focused.Get()) f->Insert(utf8);
}

void UIModule::SubmitKey(EditKey key) {
    if (TextInput* f = focused.Get()) f->HandleKey(key);
}

}  // namespace fw::ui
