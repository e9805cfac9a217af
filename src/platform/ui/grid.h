#pragma once
// Lays out the children of its object in cells of a fixed size, row by row or column by column,
// with a number of cells per line (0: one line). Reposition places them now; setting
// repositionNow has the toolkit do it before the next drawing.
#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/transform.h"
#include "platform/ui/widget.h"

namespace fw::ui {

class Grid : public engine::Behaviour {
public:
    enum class Arrangement {
        Horizontal,  // fill a row left to right, then the next row below
        Vertical,    // fill a column top to bottom, then the next column to the right
    };
    enum class Sorting { None, Alphabetic };

    Arrangement arrangement = Arrangement::Horizontal;
    int maxPerLine = 0;
    // Size of a cell in UI units.
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    // Which point of the block of cells lies at the grid's origin (TopLeft: the first cell's
    // centre is at the origin, the rest go right and down).
    Pivot pivot = Pivot::TopLeft;
    bool hideInactive = true;
    Sorting sorting = Sorting::None;
    bool repositionNow = false;

    engine::Event<> onReposition;

    // The children that take a cell, in cell order.
    std::vector<engine::Transform*> GetChildList() const;
    void Reposition();

    void Start() override;
};

}  // namespace fw::ui
