#pragma once
// What the loading and the transition controllers share: the view is a scene object found by
// name, shown and hidden with a fade, and the one-shot completion callback receives the
// controller. `Self` names the view's object and says whether the view starts hidden:
//
//   static constexpr const char* kViewObjectName = "LoadingView";
//   static constexpr const char* kViewMissing = "LoadingView not found on the scene!";
//   static constexpr bool kHideViewWhenAdded = false;
#include "platform/log.h"
#include "screens/framework/controller_base.h"
#include "screens/framework/scene_objects.h"

namespace fw {

template <typename Self, typename View>
class CoverController : public ControllerBase<Self, View> {
public:
    using Delegate = typename ControllerBase<Self, View>::Delegate;

    void AddedToEngine(ecs::Engine& aEngine) override {
        this->Attach(aEngine);
        engine::GameObject* go = FindSceneObject(Self::kViewObjectName);
        this->view = go ? go->GetComponent<View>() : nullptr;
        FW_ASSERT(this->view, Self::kViewMissing);
        if (Self::kHideViewWhenAdded && this->view) this->view->SetActive(false);
    }
    void RemovedFromEngine(ecs::Engine&) override {
        if (this->view) this->view->Release();
        this->Detach();
    }

    void ShowView() override { this->PlayShow(); }
    void HideView() override { this->PlayHide(); }
    void Release() override {
        this->ClearCompleteCallback();
        if (this->view) this->view->Release();
        this->view = nullptr;
    }

    // The cover at full opacity at once, without animation and without a callback.
    void ImmediatelyShow() {
        if (this->view) this->view->ShowImmediately();
    }
    // Replaces the callback run once when the current show or hide ends.
    Self& OnComplete(Delegate aCallback) {
        this->SetCompleteCallback(std::move(aCallback));
        return static_cast<Self&>(*this);
    }
};

}  // namespace fw
