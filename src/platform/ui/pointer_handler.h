#pragma once
// What a component on a hit-testable widget's object hears from the primary pointer. The toolkit
// finds the top-most widget under the pointer and tells every component of its object that
// implements this interface.
#include "platform/mathf.h"

namespace fw::ui {

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // The pointer entered (true) or left (false) the widget.
    virtual void OnHover(bool /*over*/) {}
    // Pressed on the widget (true); released after such a press, wherever the pointer is (false).
    virtual void OnPress(bool /*pressed*/) {}
    // Released on the widget it was pressed on, without a drag in between.
    virtual void OnClick() {}
    // The widget got (true) or lost (false) the keyboard focus (text inputs).
    virtual void OnSelect(bool /*selected*/) {}
};

}  // namespace fw::ui
