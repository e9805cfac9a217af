#pragma once
// The scenes a cold start walks through: the start scene (build index 0) replaces itself with
// "FakeLobby", a splash that shows the game's title over a snowy slope while the main scene
// (build index 1) loads behind it; the main scene holds the UI root with the two covers, the
// bootstrap and the long-lived services, and stays for the whole run.
#include "platform/scene.h"

namespace fw::engine {
class SceneRegistry;
}  // namespace fw::engine

namespace fw::content {

inline constexpr const char* kStartSceneName = "Start";
inline constexpr const char* kFakeLobbySceneName = "FakeLobby";
inline constexpr const char* kMainSceneName = "Main";
inline constexpr int kStartSceneBuildIndex = 0;
inline constexpr int kMainSceneBuildIndex = 1;
inline constexpr int kFakeLobbySceneBuildIndex = 2;

// Layout resources of the scene objects.
inline constexpr const char* kLoadingViewLayout = "LoomUI/LoadingView/LoadingView";
inline constexpr const char* kTransitionViewLayout = "LoomUI/TransitionView/TransitionView";
inline constexpr const char* kFlyingCoinsViewLayout = "LoomUI/FlyingCoinsView/FlyingCoinsView";
inline constexpr const char* kFakeLobbyViewLayout = "LoomUI/FakeLobbyView/FakeLobbyView";
inline constexpr const char* kPauseViewLayout = "LoomUI/PauseView/PauseView";
inline constexpr const char* kExitViewLayout = "LoomUI/ExitView/ExitView";
// The configured tests and their variants.
inline constexpr const char* kRemoteConfigPath = "remote_config.json";

// Registers the three scenes and the view components their layouts name. The track scenes are
// registered on their own.
void RegisterStartupScenes(engine::SceneRegistry& registry);

// The scene builders.
void BuildStartScene(engine::Scene& scene);
void BuildFakeLobbyScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);

}  // namespace fw::content
