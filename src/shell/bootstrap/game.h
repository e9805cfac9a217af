#pragma once
// The bootstrap of the main scene: builds the injection container and the entity/system engine,
// picks the interface language, creates the screen controllers under the UI root, shows the
// loading cover at once, and then drives the engine every frame and every physics step.
#include "platform/ecs/bootstrapper.h"
#include "platform/ecs/engine.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "screens/localization/language_id.h"

#include <memory>
#include <string>
#include <string_view>

namespace fw {

class Menu;
class TextLoader;

class Game : public ecs::Bootstrapper {
public:
    // Wakes before every other main-scene component: they use the engine and the screens.
    static constexpr int kExecutionOrder = -10000;
    static constexpr const char* kUIRootName = "UI Root";
    // Written at every start; nothing reads it back.
    static constexpr const char* kLanguagePrefsKey = "Language";

    ecs::Engine* Engine() const { return engine.get(); }
    fw::TextLoader* TextLoader() const { return textLoader.Get(); }
    engine::Transform* UIRoot() const { return uiRoot.Get(); }
    // The engine's screen scenario (null before the creation step).
    Menu* GetMenu() const;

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
    engine::Ref<fw::TextLoader> textLoader;
    engine::Ref<engine::Transform> uiRoot;
};

}  // namespace fw
