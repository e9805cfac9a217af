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
#include "platform/ecs/container.h"
#include "platform/ecs/engine.h"
#include "platform/ecs/system.h"
#include "platform/object.h"
#include "screens/framework/object_factory.h"

#include <functional>

namespace fw {

template <typename Self, typename View>
class ScreenController : public ecs::System, public IController, public ecs::IInjectable {
public:
    using Callback = std::function<void()>;
    // Every edge of a screen lies this far (UI units) outside the screen's edge.
    static constexpr float kViewMargin = 10.0f;

    // Takes the bootstrap and the texts from the container, builds the view under the UI root,
    // stretches it over the whole screen and hides it.
    void AddedToEngine(ecs::Engine& aEngine) override {
        engine = &aEngine;
        if (auto* container = ecs::Container::Current()) container->Inject(*this);
        engine::Transform* root = game ? game->UIRoot() : nullptr;
        view = ObjectFactory::Create<View>(Self::kViewPath, root);
        if (!view) return;
        if (root) view->SetAnchor(root, -kViewMargin, kViewMargin, kViewMargin, -kViewMargin);
        view->SetActive(false);
    }
    void RemovedFromEngine(ecs::Engine&) override {
        view = nullptr;
        engine = nullptr;
    }
    void Inject(ecs::Container& container) override {
        game = container.TryResolve<IGame>();
        textLoader = container.TryResolve<ITextLoader>();
    }

    void ShowView() override {
        if (!isHasHandlers) {
            AttachHandlers();
            isHasHandlers = true;
        }
        if (!view) return;
        FillView();
        view->Show();
        view->OnComplete([this] { RunCompleteCallback(); });
    }
    void HideView() override {
        if (isHasHandlers) {
            DetachHandlers();
            isHasHandlers = false;
        }
        if (!view) return;
        view->Hide();
        view->OnComplete([this] { RunCompleteCallback(); });
    }
    // The view itself stays: views are made once and kept for the whole run.
    void Release() override { view = nullptr; }

    Self& Show() {
        ShowView();
        return static_cast<Self&>(*this);
    }
    Self& Hide() {
        HideView();
        return static_cast<Self&>(*this);
    }
    // Replaces the callback run once when the current show or hide ends.
    Self& OnComplete(Callback aCallback) {
        completeCallback = std::move(aCallback);
        return static_cast<Self&>(*this);
    }
    bool IsActive() const { return view && view->Active(); }

    View* GetView() const { return view.Get(); }
    ecs::Engine* GetEngine() const { return engine; }
    IGame* GetGame() const { return game; }
    ITextLoader* GetTextLoader() const { return textLoader; }

protected:
    virtual void AttachHandlers() {}
    virtual void DetachHandlers() {}
    virtual void FillView() {}

    bool isHasHandlers = false;

private:
    void RunCompleteCallback() {
        // Cleared before it runs, so the callback may chain the next show or hide.
        auto callback = std::move(completeCallback);
        completeCallback = nullptr;
        if (callback) callback();
    }

    engine::Ref<View> view;
    ecs::Engine* engine = nullptr;
    IGame* game = nullptr;
    ITextLoader* textLoader = nullptr;
    Callback completeCallback;
};

}  // namespace fw
