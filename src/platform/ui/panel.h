#pragma once
// A widget that groups what is below it: its depth orders the whole group against other panels
// (widgets sort by their own depth inside their nearest panel), and with clipping on nothing
// below it is drawn or touched outside its rectangle. Panels draw nothing themselves.
#include "platform/ui/widget.h"

namespace fw::ui {

enum class Clipping { None, Clip };

class Panel : public Widget {
public:
    Panel() { isPanel_ = true; }
    Clipping clipping = Clipping::None;
    bool Clips() const { return clipping != Clipping::None; }
};

}  // namespace fw::ui
