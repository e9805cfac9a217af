#pragma once
// What every screen controller shares, whether its view is a layout it builds (ScreenController)
// or a cover placed in the scene (CoverController): the engine it was added to, the bootstrap
// and the texts from the container, Show() and Hide() that return the controller so calls
// chain, and the one-shot completion callback run when the view's show or hide animation ends.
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

#include <functional>

namespace fw {

template <typename Self, typename View>
class ControllerBase : public ecs::System, public IController, public ecs::IInjectable {
public:
    // Receives the controller whose show or hide ended.
    using Delegate = std::function<void(Self&)>;

    void Inject(ecs::Container& container) override {
        game = container.TryResolve<IGame>();
        textLoader = container.TryResolve<ITextLoader>();
    }

    Self& Show() {
        this->ShowView();
        return static_cast<Self&>(*this);
    }
    Self& Hide() {
        this->HideView();
        return static_cast<Self&>(*this);
    }
    bool IsActive() const { return view && view->Active(); }

    View* GetView() const { return view.Get(); }
    ecs::Engine* GetEngine() const { return engine; }
    IGame* GetGame() const { return game; }
    ITextLoader* GetTextLoader() const { return textLoader; }

protected:
    // Takes the bootstrap and the texts from the current container.
    void Attach(ecs::Engine& aEngine) {
        engine = &aEngine;
        if (auto* container = ecs::Container::Current()) container->Inject(*this);
    }
    void Detach() {
        view = nullptr;
        engine = nullptr;
    }

    // The view's show or hide animation, with the callback run when it ends.
    void PlayShow() {
        if (!view) return;
        view->Show();
        view->OnComplete([this] { RunCompleteCallback(); });
    }
    void PlayHide() {
        if (!view) return;
        view->Hide();
        view->OnComplete([this] { RunCompleteCallback(); });
    }

    // Replaces the callback run once when the current show or hide ends.
    void SetCompleteCallback(Delegate aCallback) { completeCallback = std::move(aCallback); }
    void ClearCompleteCallback() { completeCallback = nullptr; }

    engine::Ref<View> view;

    // Runs the completion callback once, if one is set.
    void RunCompleteCallback() {
        // Cleared before it runs, so the callback may chain the next show or hide.
        auto callback = std::move(completeCallback);
        completeCallback = nullptr;
        if (callback) callback(static_cast<Self&>(*this));
    }

private:
    ecs::Engine* engine = nullptr;
    IGame* game = nullptr;
    ITextLoader* textLoader = nullptr;
    Delegate completeCallback;
};

}  // namespace fw
