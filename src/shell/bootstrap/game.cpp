#include "shell/bootstrap/game.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "screens/framework/resize_screen_handler.h"
#include "screens/framework/transition_controller.h"
#include "screens/localization/text_loader.h"

#include <vector>

namespace fw {

std::string Game::systemLanguageOverride;

Menu* Game::GetMenu() const {
    return engine ? engine->GetScenario<Menu>() : nullptr;
}

LanguageId Game::LanguageForSystemLanguage(std::string_view systemLanguage) {
    std::string current(systemLanguage);
    if (current == "Chinese" || current == "Chinese (Simplified)" ||
        current == "Chinese (Traditional)")
        current = "ChineseSimp";
    return LanguageIdFromName(current).value_or(LanguageId::English);
}

void Game::Configure(ecs::Container& aContainer) {
    aContainer.Register<Game>(*this);
    engine = std::make_shared<ecs::Engine>();
    aContainer.Register<ecs::Engine>(engine);
    if (auto* resize = GetComponent<ResizeScreenHandler>())
        aContainer.Register<ResizeScreenHandler>(*resize);
    else
        engine::Log::Error("[Game] no ResizeScreenHandler on '{}'", gameObject()->name());
    textLoader = GetComponent<fw::TextLoader>();
    if (textLoader)
        aContainer.Register<fw::TextLoader>(*textLoader);
    else
        engine::Log::Error("[Game] no TextLoader on '{}'", gameObject()->name());
}

void Game::Awake() {
    ecs::Bootstrapper::Awake();
    SelectLanguage();
    FindUIRoot();
    engine->AddScenario(std::make_shared<Menu>());
    CreateControllers();
    if (auto* loading = GetMenu()->GetController<LoadingController>()) loading->ImmediatelyShow();
}

void Game::SelectLanguage() {
    const std::string system = systemLanguageOverride.empty()
                                   ? engine::Application::Current().systemLanguage()
                                   : systemLanguageOverride;
    const LanguageId language = LanguageForSystemLanguage(system);
    // The screens read their texts at creation, so the table must be there before them.
    if (textLoader) {
        textLoader->EnsureLoaded();
        textLoader->SetLanguage(language);
    }
    engine::PlayerPrefs::SetString(kLanguagePrefsKey, std::string(LanguageIdName(language)));
}

void Game::FindUIRoot() {
    engine::GameObject* root = engine::GameObject::Find(kUIRootName);
    FW_ASSERT(root != nullptr, "Can't find `UI Root` object on the scene!");
    if (!root) return;
    uiRoot = root->transform();
    // Views placed inactive in the scene become active now and run their own creation step.
    std::vector<engine::Ref<engine::GameObject>> inactive;
    for (engine::Transform* child : root->transform()->children())
        if (!child->gameObject()->activeSelf()) inactive.emplace_back(child->gameObject());
    for (auto& go : inactive)
        if (go) go->SetActive(true);
}

void Game::CreateControllers() {
    Menu* menu = GetMenu();
    // The order is the screens' contract; the controllers of the later screens join here, each
    // at its place in it.
    menu->Create<LoadingController>();
    menu->Create<TransitionController>();
}

void Game::Update() {
    if (engine) engine->Update(engine::Time::deltaTime());
}

void Game::FixedUpdate() {
    if (engine) engine->FixedUpdate(engine::Time::fixedDeltaTime());
}

void Game::OnDestroy() {
    // The controllers hear RemovedFromEngine while the container and the views still exist.
    if (engine) {
        container().Unregister<ecs::Engine>();
        engine.reset();
    }
    ecs::Bootstrapper::OnDestroy();
}

}  // namespace fw
