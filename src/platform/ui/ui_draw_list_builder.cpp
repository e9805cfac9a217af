#include "platform/ui/ui_draw_list_builder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/component_cast.h"
#include "platform/game_object.h"
#include "platform/ui/grid.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace fw::ui {

using engine::Vector2;

namespace {

// The local placement of a transform as a 2D map (rotation about the screen's normal, scale).
Affine2D LocalMap(const engine::Transform* t) {
    const engine::Vector3 p = t->localPosition();
    const engine::Vector3 s = t->localScale();
    const engine::Quaternion q = t->localRotation();
    if (q == engine::Quaternion(1, 0, 0, 0)) return {s.x, 0.0f, 0.0f, s.y, p.x, p.y};
    const glm::mat3 r = glm::mat3_cast(q);
    return {r[0][0] * s.x, r[0][1] * s.x, r[1][0] * s.y, r[1][1] * s.y, p.x, p.y};
}

// The corners' box: lowest x and y, highest x and y.
struct Extent {
    float x0, y0, x1, y1;
};
Extent ExtentOf(const std::array<Vector2, 4>& q) {
    Extent e{q[0].x, q[0].y, q[0].x, q[0].y};
    for (const Vector2& p : q) {
        e.x0 = std::min(e.x0, p.x);
        e.x1 = std::max(e.x1, p.x);
        e.y0 = std::min(e.y0, p.y);
        e.y1 = std::max(e.y1, p.y);
    }
    return e;
}

// The whole pixels a placed widget touches (rounded out), to skip what its clip hides.
UIClipRect PixelBounds(const std::array<Vector2, 4>& q) {
    const Extent e = ExtentOf(q);
    int ix0 = static_cast<int>(std::floor(e.x0)), iy0 = static_cast<int>(std::floor(e.y0));
    int ix1 = static_cast<int>(std::ceil(e.x1)), iy1 = static_cast<int>(std::ceil(e.y1));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// The rounded-in pixel rectangle a clipping panel lets through.
UIClipRect ClipBounds(const std::array<Vector2, 4>& q) {
    const Extent e = ExtentOf(q);
    int ix0 = static_cast<int>(std::lround(e.x0)), iy0 = static_cast<int>(std::lround(e.y0));
    int ix1 = static_cast<int>(std::lround(e.x1)), iy1 = static_cast<int>(std::lround(e.y1));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

}  // namespace

void UIDrawListBuilder::Begin(int screenWidth, int screenHeight) {
    drawList_.Clear();
    hits_.clear();
    stats_ = {};
    drawList_.screenWidth = screenWidth;
    drawList_.screenHeight = screenHeight;
}

void UIDrawListBuilder::AddRoot(UIRoot* root, int frame, bool fill) {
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
            // The transform is neither, and every object has one.
            if (c.get() == t || c->IsDestroyRequested()) continue;
            // The cached cast: the walk asks it of every component of the interface every frame.
            if (auto* g = engine::ComponentCast<Grid>::Of(c.get())) {
                if (g->repositionNow && g->enabled()) g->Reposition();
            } else if (!w) {
                w = engine::ComponentCast<Widget>::Of(c.get());
            }
        }
        if (w && !w->enabled()) w = nullptr;
        if (w) {
            if (w->IsAnchored() && w->updateAnchors == AnchorUpdate::OnUpdate &&
                w->anchorFrame != frame)
                w->FollowAnchors();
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
        ++stats_.widgets;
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
        if (fill) {
            const std::size_t before = drawList_.indices.size();
            UIGeometry geometry(drawList_, map, clip, e.parentAlpha, ppu);
            w->OnFill(geometry);
            if (drawList_.indices.size() != before) ++stats_.drawn;
        }
        if (w->raycastTarget) {
            hits_.push_back({engine::Ref<Widget>(w), corners, clip});
            ++stats_.hitTargets;
        }
    }
}

}  // namespace fw::ui
