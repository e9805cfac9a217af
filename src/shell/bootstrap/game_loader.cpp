/*
 * Loads the next scene in the background and holds back its activation for a minimum time.
 */
#include "shell/bootstrap/game_loader.h"

#include "platform/application.h"
#include "platform/log.h"

namespace fw {

void GameLoader::Start() {
    StartCoroutine(LoadMain());
}

engine::Routine GameLoader::LoadMain() {
    sceneLoading = engine::Application::Current().sceneManager().LoadSceneAsync(
        1, engine::LoadSceneMode::Single);
    if (!sceneLoading) co_return;
    // Without this hold a fast load would replace the splash before the delay is over.
    sceneLoading->allowSceneActivation = false;
    if (minimumDelay > 0.0f)
        co_await engine::WaitSeconds(minimumDelay);
    else
        co_await engine::NextFrame();
    sceneLoading->allowSceneActivation = true;
}

}  // namespace fw
