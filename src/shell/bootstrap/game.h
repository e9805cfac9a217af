#pragma once
// The bootstrap of the main scene: builds the injection container and the entity/system engine,
// picks the interface language, has the screen scenario create the screen controllers under the
// UI root, shows the loading cover at once, and then drives the engine every frame and every
// physics step.
#include "contracts/game/language_id.h"
#include "contracts/shell/i_game.h"
#include "platform/ecs/bootstrapper.h"
#include "platform/ecs/engine.h"
#include "platform/ecs/scenario.h"
#include "platform/object.h"
#include "platform/transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fw {

class IMenu;
class ITextLoader;

class Game : public ecs::Bootstrapper, public IGame {
public:
    // Wakes before every other main-scene component: they use the engine and the screens.
    static constexpr int kExecutionOrder = -10000;
    static constexpr const char* kUIRootName = "UI Root";
    // Written at every start; nothing reads it back.
    static constexpr const char* kLanguagePrefsKey = "Language";

    // Makes the screen scenario (set by the scene that holds the bootstrap, before it wakes):
    // the scenario is added to the engine and creates the screen controllers in their order.
    // The scenario implements IMenu.
    std::function<std::shared_ptr<ecs::Scenario>()> menuFactory;

    ecs::Engine* Engine() const override { return engine.get(); }
    ITextLoader* TextLoader() const override { return textLoader.Get(); }
    engine::Transform* UIRoot() const override { return uiRoot.Get(); }
    IMenu* GetMenu() const override { return menu; }

    // The interface language for the system language as the platform names it: every Chinese
    // variant reads the simplified texts, a name that is no language of the game reads English.
    static LanguageId LanguageForSystemLanguage(std::string_view systemLanguage);
    // A system language to use instead of the platform's (the command line's --language, tests);
    // empty asks the platform again.
    static void SetSystemLanguageOverride(std::string name) {
        systemLanguageOverride = std::move(name);
    }
    static const std::string& SystemLanguageOverride() { return systemLanguageOverride; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    void Configure(ecs::Container& aContainer) override;

private:
    void SelectLanguage();
    void FindUIRoot();
    void CreateControllers();

    static std::string systemLanguageOverride;

    std::shared_ptr<ecs::Engine> engine;
    engine::Ref<ITextLoader> textLoader;
    IMenu* menu = nullptr;
    engine::Ref<engine::Transform> uiRoot;
};

}  // namespace fw
