#pragma once
// The distance bar of a bonus track: a fill whose height grows with the metres ridden towards
// the track's whole distance, and a label with the metres.
#include "platform/object.h"
#include "screens/framework/ui_element.h"

#include <string>

namespace fw {

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class DistanceProgressView : public UIElement {
public:
    // --- set in the view's layout
    engine::Ref<ui::Sprite> fillRef;
    engine::Ref<ui::Label> pointerValueRef;
    // Fill heights (UI units) at no progress and at the whole distance.
    int minSize = 100;
    int maxSize = 702;

    // Metres ridden and the whole distance, in metres; each change redraws the bar.
    float Value() const { return value; }
    void SetValue(float metres);
    float TotalValue() const { return totalValue; }
    void SetTotalValue(float metres);

    // "0m" at exactly 0, else the metres with at least two digits and digit groups ("07m").
    static std::string FormatMetres(float metres);

    // The view component "DistanceProgressView" (fields fillRef, pointerValueRef: names;
    // minSize, maxSize).
    static void RegisterViewComponent();

private:
    void UpdateVisual();
    float totalValue = 100.0f;
    float value = 0.0f;
};

}  // namespace fw
