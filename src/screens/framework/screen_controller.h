#pragma once
// The show/hide protocol of every screen whose view is a layout resource (lobby, in-game,
// results, shop, ...). A screen derives from it and names its layout:
//
//   class LobbyController : public ScreenController<LobbyController, LobbyView> {
//   public:
//       static constexpr const char* kViewPath = "LoomUI/LobbyView/LobbyView";
//   protected:
//       void AttachHandlers() override;   // the view's events and the services it listens to
//       void DetachHandlers() override;
//       void FillView() override;         // current data into the view before it shows
//   };
//
// The view (a UIElement) offers Show(), Hide() and OnComplete(callback), the callback run once
// when its show or hide animation ends.
#include "contracts/screens/i_controller.h"
#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_game.h"
#include "screens/framework/controller_base.h"
#include "screens/framework/object_factory.h"

#include <functional>

namespace fw {

template <typename Self, typename View>
class ScreenController : public ControllerBase<Self, View> {
public:
    using Callback = std::function<void()>;
    // Every edge of a screen lies this far (UI units) outside the screen's edge.
    static constexpr float kViewMargin = 10.0f;

    // Takes the bootstrap and the texts from the container, builds the view under the UI root,
    // stretches it over the whole screen and hides it.
    void AddedToEngine(ecs::Engine& aEngine) override {
        this->Attach(aEngine);
        IGame* game = this->GetGame();
        engine::Transform* root = game ? game->UIRoot() : nullptr;
        this->view = ObjectFactory::Create<View>(Self::kViewPath, root);
        if (!this->view) return;
        if (root) this->view->SetAnchor(root, -kViewMargin, kViewMargin, kViewMargin, -kViewMargin);
        this->view->SetActive(false);
    }
    void RemovedFromEngine(ecs::Engine&) override { this->Detach(); }

    void ShowView() override {
        if (!isHasHandlers) {
            AttachHandlers();
            isHasHandlers = true;
        }
        if (!this->view) return;
        FillView();
        this->PlayShow();
    }
    void HideView() override {
        if (isHasHandlers) {
            DetachHandlers();
            isHasHandlers = false;
        }
        this->PlayHide();
    }
    // The view itself stays: views are made once and kept for the whole run.
    void Release() override { this->view = nullptr; }

    // Replaces the callback run once when the current show or hide ends.
    Self& OnComplete(Callback aCallback) {
        if (aCallback)
            this->SetCompleteCallback([callback = std::move(aCallback)](Self&) { callback(); });
        else
            this->ClearCompleteCallback();
        return static_cast<Self&>(*this);
    }

protected:
    virtual void AttachHandlers() {}
    virtual void DetachHandlers() {}
    virtual void FillView() {}

    bool isHasHandlers = false;
};

}  // namespace fw
