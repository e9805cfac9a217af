/*
 * Lays a transform's children out in equal cells and moves them there. Reposition collects the
 * list, assigns each child a cell while measuring the block, then shifts the whole block by the
 * pivot before writing positions and raising the event. It runs once at Start and otherwise when
 * called.
 */
#include "platform/ui/grid.h"

#include <algorithm>

#include "platform/game_object.h"

namespace fw::ui {

std::vector<engine::Transform*> Grid::GetChildList() const {
    std::vector<engine::Transform*> out;
    for (engine::Transform* c : transform()->children())
        if (!hideInactive || c->gameObject()->activeSelf()) out.push_back(c);
    // A stable sort, so children with equal names keep their sibling order.
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(out.begin(), out.end(), [](engine::Transform* a, engine::Transform* b) {
            return a->gameObject()->name() < b->gameObject()->name();
        });
    return out;
}

void Grid::Reposition() {
    repositionNow = false;
    auto list = GetChildList();
    const int n = static_cast<int>(list.size());
    // Without a limit everything goes on one line; the floor of 1 keeps the divisor above zero.
    const int perLine = maxPerLine > 0 ? maxPerLine : std::max(1, n);
    int cols = 0, rows = 0;
    std::vector<engine::Vector2> cells(list.size());
    for (int i = 0; i < n; ++i) {
        int line = i / perLine, inLine = i % perLine;
        int x = arrangement == Arrangement::Horizontal ? inLine : line;
        int y = arrangement == Arrangement::Horizontal ? line : inLine;
        cols = std::max(cols, x + 1);
        rows = std::max(rows, y + 1);
        cells[static_cast<std::size_t>(i)] = {static_cast<float>(x) * cellWidth,
                                              -static_cast<float>(y) * cellHeight};
    }
    // Shift the block so that the pivot's point of it lies at the origin.
    const engine::Vector2 pv = PivotOffset(pivot);
    // Measured between the centres of the outer cells, so three columns of 100 span 200, and a
    // pv.x of 0.5 places them at -100, 0 and 100.
    const float spanX = static_cast<float>(std::max(0, cols - 1)) * cellWidth;
    const float spanY = static_cast<float>(std::max(0, rows - 1)) * cellHeight;
    const engine::Vector2 shift{-pv.x * spanX, (1.0f - pv.y) * spanY};
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = list[static_cast<std::size_t>(i)];
        engine::Vector3 p = t->localPosition();
        engine::Vector2 c = cells[static_cast<std::size_t>(i)] + shift;
        // Depth is kept as it was; the grid sets x and y.
        t->SetLocalPosition({c.x, c.y, p.z});
    }
    onReposition.Invoke(this);
}

void Grid::Start() {
    Reposition();
}

}  // namespace fw::ui
