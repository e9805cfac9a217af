/*
 * Hands the start scene over to \"FakeLobby\" as soon as the component starts.
 */
#include "shell/bootstrap/loading_scene.h"

#include "platform/application.h"

namespace fw {

void LoadingScene::Start() {
    engine::Application::Current().sceneManager().LoadScene("FakeLobby",
                                                            engine::LoadSceneMode::Single);
}

}  // namespace fw
