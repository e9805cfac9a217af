#pragma once
// The transition cover's controller: made at start and kept hidden; only a debug command shows
// it. Its view is the scene object "TransitionView", hidden as soon as the controller is added.
#include "screens/framework/cover_controller.h"
#include "screens/framework/transition_view.h"

namespace fw {

class TransitionController : public CoverController<TransitionController, TransitionView> {
public:
    static constexpr const char* kViewObjectName = "TransitionView";
    static constexpr const char* kViewMissing = "TransitionView not found on the scene!";
    static constexpr bool kHideViewWhenAdded = true;
};

using TransitionControllerDelegate = TransitionController::Delegate;

}  // namespace fw
