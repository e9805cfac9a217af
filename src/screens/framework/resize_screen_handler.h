#pragma once
// Watches the screen's pixel size and its safe area and announces the UI size and scale once per
// change of either (and once on the first frame), after all other per-frame work, so views can
// lay themselves out anew, inside the safe area.
#include "contracts/screens/i_resize_screen_handler.h"
#include "contracts/screens/screen_resize_args.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/ui/ui_root.h"

#include <functional>
#include <string>

namespace fw {

class ResizeScreenHandler : public engine::Behaviour, public IResizeScreenHandler {
public:
    // Its check runs after every other component's per-frame work.
    static constexpr int kExecutionOrder = 30000;

    engine::Event<ScreenResizeArgs> EventResized;

    // The reference screen the layouts are made for, in UI units; scale is 1 at this width.
    int defaultScreenWidth = 828;
    int defaultScreenHeight = 1792;
    std::string uiRootName = "UI Root";

    ui::UIRoot* Root() const { return uiRoot.Get(); }
    engine::Event<ScreenResizeArgs>& Resized() override { return EventResized; }
    float Width() const override { return width; }
    float Height() const override { return height; }
    float Scale() const override { return scale; }
    ScreenSafeInsets SafeInsets() const override { return safeInsets; }
    // Subscribes to EventResized; the callback hears the next change, not the current size.
    engine::Connection OnResize(std::function<void(engine::Vector2, float)> aCallback) override;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> t;
    engine::Ref<ui::UIRoot> uiRoot;
    int prevWidth = -1;
    int prevHeight = -1;
    engine::Rect prevSafeArea{-1, -1, -1, -1};
    ScreenSafeInsets safeInsets;
    float width = 828.0f;
    float height = 1792.0f;
    float scale = 1.0f;
};

}  // namespace fw
