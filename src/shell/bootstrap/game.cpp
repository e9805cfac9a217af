/*
 * Starts the main scene in a fixed order: the base bootstrap, the language, the UI root, the
 * screen controllers, then the loading cover. Configure creates the engine and finds the text
 * loader, and the later steps depend on both. From then on the frame and physics updates are
 * passed on to the engine until OnDestroy takes it down ahead of the base class.
 */
#include "shell/bootstrap/game.h"

#include "contracts/screens/i_loading_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/screens/i_resize_screen_handler.h"
#include "contracts/screens/i_text_loader.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"

#include <vector>

namespace fw {

std::string Game::systemLanguageOverride;

LanguageId Game::LanguageForSystemLanguage(std::string_view systemLanguage) {
    std::string current(systemLanguage);
    // Both variants and the plain name become \"ChineseSimp\" before the lookup; a name such as
    // \"French\" goes into it unchanged.
    if (current == "Chinese" || current == "Chinese (Simplified)" ||
        current == "Chinese (Traditional)")
        current = "ChineseSimp";
    return LanguageIdFromName(current).value_or(LanguageId::English);
}

void Game::Configure(ecs::Container& aContainer) {
    aContainer.Register<Game, IGame>(*this);
    engine = std::make_shared<ecs::Engine>();
    aContainer.Register<ecs::Engine>(engine);
    if (auto* resize = GetComponent<IResizeScreenHandler>())
        aContainer.Register<IResizeScreenHandler>(*resize);
    else
        engine::Log::Error("[Game] no ResizeScreenHandler on '{}'", gameObject()->name());
    // A missing loader is only logged; startup goes on, and SelectLanguage then skips the texts.
    textLoader = GetComponent<ITextLoader>();
    if (textLoader)
        aContainer.Register<ITextLoader>(*textLoader);
    else
        engine::Log::Error("[Game] no TextLoader on '{}'", gameObject()->name());
}

void Game::Awake() {
    ecs::Bootstrapper::Awake();
    SelectLanguage();
    FindUIRoot();
    CreateControllers();
    // CreateControllers has already logged the reason, and without a menu there is no cover to ask
    // for.
    if (!menu) return;
    if (auto* loading = menu->GetController<ILoadingController>()) loading->ImmediatelyShow();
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
    // Needed wherever the assertion lets execution continue; uiRoot then stays empty.
    if (!root) return;
    uiRoot = root->transform();
    // Views placed inactive in the scene become active now and run their own creation step.
    std::vector<engine::Ref<engine::GameObject>> inactive;
    // Collected first, because activating a view runs its code, which could change the list of
    // children during the loop.
    for (engine::Transform* child : root->transform()->children())
        if (!child->gameObject()->activeSelf()) inactive.emplace_back(child->gameObject());
    // A view destroyed by the activation of an earlier one leaves an empty reference here.
    for (auto& go : inactive)
        if (go) go->SetActive(true);
}

void Game::CreateControllers() {
    std::shared_ptr<ecs::Scenario> scenario = menuFactory ? menuFactory() : nullptr;
    // The cast of a null pointer is null, so a missing factory and a scenario that is no IMenu end
    // in the same error.
    menu = dynamic_cast<IMenu*>(scenario.get());
    if (!menu) {
        engine::Log::Error("[Game] no screen scenario on '{}'; the screens are not built",
                           gameObject()->name());
        return;
    }
    // The menu is a plain pointer into this scenario, so it is valid only while something owns the
    // scenario after the local pointer goes.
    engine->AddScenario(scenario);
    // The order is the screens' own.
    menu->CreateControllers();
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
        // The container was given the same shared pointer, so it gives the engine up before the
        // reset below.
        container().Unregister<ecs::Engine>();
        // Cleared before the engine goes, so GetMenu cannot return a pointer into a destroyed
        // scenario.
        menu = nullptr;
        engine.reset();
    }
    ecs::Bootstrapper::OnDestroy();
}

}  // namespace fw
