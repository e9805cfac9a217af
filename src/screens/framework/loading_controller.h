#pragma once
// The loading cover's controller: shows the cover over scene changes and hides it when the new
// scene is ready. Its view is the scene object "LoadingView", left as the scene has it.
#include "contracts/screens/i_loading_controller.h"
#include "screens/framework/cover_controller.h"
#include "screens/framework/loading_view.h"

namespace fw {

class LoadingController : public CoverController<LoadingController, LoadingView>,
                          public ILoadingController {
public:
    static constexpr const char* kViewObjectName = "LoadingView";
    static constexpr const char* kViewMissing = "LoadingView not found on the scene!";
    static constexpr bool kHideViewWhenAdded = false;

    void ImmediatelyShow() override { CoverController::ImmediatelyShow(); }
    void ShowThen(std::function<void()> onComplete) override {
        Show().OnComplete([onComplete = std::move(onComplete)](LoadingController&) {
            if (onComplete) onComplete();
        });
    }
};

using LoadingControllerDelegate = LoadingController::Delegate;

}  // namespace fw
