#pragma once
// Builds a frame of the widget toolkit from the UI roots' trees. Walking a tree parents first,
// it repositions grids, follows anchors and lays out text, then places every widget in screen
// pixels, orders them (by panel depth, then widget depth, then tree order), cuts them to their
// clipping panels and lets each fill the draw list. Every hit-testable widget it reaches is
// recorded where it was drawn, so the pointer hits what the player sees.
//
// The UI module runs it once a frame, after LateUpdate; hit testing keeps working with the draw
// list switched off (headless runs that draw nothing).
#include <array>
#include <vector>

#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/ui/ui_draw_list.h"

namespace fw::ui {

class UIRoot;
class Widget;

// A widget the pointer can hit, as it was last drawn.
struct UIHitTarget {
    engine::Ref<Widget> widget;
    std::array<engine::Vector2, 4> corners;  // screen pixels, origin bottom left
    UIClipRect clip;
};

class UIDrawListBuilder {
public:
    struct Stats {
        int widgets = 0;  // visited this frame
        int drawn = 0;    // that put triangles in the list
        int hitTargets = 0;
    };

    // Starts a frame on a screen of the given size (pixels): empties the list, the hit targets
    // and the counts.
    void Begin(int screenWidth, int screenHeight);
    // Adds one root's widgets, in its tree as it is at frame; fill off records the hit targets
    // without putting triangles in the list.
    void AddRoot(UIRoot* root, int frame, bool fill);

    UIDrawList& DrawList() { return drawList_; }
    const UIDrawList& DrawList() const { return drawList_; }
    // In drawing order: the last one is on top.
    const std::vector<UIHitTarget>& HitTargets() const { return hits_; }
    const Stats& FrameStats() const { return stats_; }

private:
    UIDrawList drawList_;
    std::vector<UIHitTarget> hits_;
    Stats stats_;
};

}  // namespace fw::ui
