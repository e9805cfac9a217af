#pragma once
// What the loading and the transition controllers share: the view is a scene object found by
// name, shown and hidden with a fade, and the one-shot completion callback receives the
// controller. `Self` names the view's object and says whether the view starts hidden:
//
//   static constexpr const char* kViewObjectName = "LoadingView";
//   static constexpr const char* kViewMissing = "LoadingView not found on the scene!";
//   static constexpr bool kHideViewWhenAdded = false;
#include "contracts/screens/i_controller.h"
#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_game.h"
#include "platform/ecs/container.h"
#include "platform/ecs/engine.h"
#include "platform/ecs/system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "screens/framework/scene_objects.h"

#include <functional>

namespace fw {

template <typename Self, typename View>
class CoverController : public ecs::System, public IController, public ecs::IInjectable {
public:
    using Delegate = std::function<void(Self&)>;

    void AddedToEngine(ecs::Engine& aEngine) override {
        engine = &aEngine;
        if (auto* container = ecs::Container::Current()) container->Inject(*this);
        engine::GameObject* go = FindSceneObject(Self::kViewObjectName);
        view = go ? go->GetComponent<View>() : nullptr;
        FW_ASSERT(view, Self::kViewMissing);
        if (Self::kHideViewWhenAdded && view) view->SetActive(false);
    }
    void RemovedFromEngine(ecs::Engine&) override {
        if (view) view->Release();
        view = nullptr;
        engine = nullptr;
    }
    void Inject(ecs::Container& container) override {
        game = container.TryResolve<IGame>();
        textLoader = container.TryResolve<ITextLoader>();
    }

    void ShowView() override {
        if (!view) return;
        view->Show();
        view->OnComplete([this] { RunCompleteCallback(); });
    }
    void HideView() override {
        if (!view) return;
        view->Hide();
        view->OnComplete([this] { RunCompleteCallback(); });
    }
    void Release() override {
        completeCallback = nullptr;
        if (view) view->Release();
        view = nullptr;
    }

    Self& Show() {
        ShowView();
        return static_cast<Self&>(*this);
    }
    Self& Hide() {
        HideView();
        return static_cast<Self&>(*this);
    }
    // The cover at full opacity at once, without animation and without a callback.
    void ImmediatelyShow() {
        if (view) view->ShowImmediately();
    }
    // Replaces the callback run once when the current show or hide ends.
    Self& OnComplete(Delegate aCallback) {
        completeCallback = std::move(aCallback);
        return static_cast<Self&>(*this);
    }
    bool IsActive() const { return view && view->Active(); }

    View* GetView() const { return view.Get(); }
    ecs::Engine* GetEngine() const { return engine; }
    IGame* GetGame() const { return game; }
    ITextLoader* GetTextLoader() const { return textLoader; }

private:
    void RunCompleteCallback() {
        // Cleared before it runs, so the callback may chain the next show or hide.
        auto callback = std::move(completeCallback);
        completeCallback = nullptr;
        if (callback) callback(static_cast<Self&>(*this));
    }

    engine::Ref<View> view;
    ecs::Engine* engine = nullptr;
    IGame* game = nullptr;
    ITextLoader* textLoader = nullptr;
    Delegate completeCallback;
};

}  // namespace fw
