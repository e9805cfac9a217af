/*
 * Swaps track scenes one at a time in a coroutine. The public load calls meet in LoadLevelRequest,
 * which drops a request while a load is running, turns the level id into a scene id and starts
 * LoadYourAsyncScene. That routine unloads the old track, releases unused assets, then loads and
 * activates the new one, raising its events along the way. isSceneLoading is the guard against
 * overlapping loads, and currentSceneParams remembers which scene to unload next time.
 */
#include "shell/scenes/async_scenes_manager.h"

#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_user_config.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "shell/level/level_controller.h"

#include <memory>

namespace fw {

void AsyncScenesManager::Awake() {
    // The count is taken once, so scenesTracks has to be filled before Awake runs.
    levelCount = static_cast<int>(scenesTracks.size());
    levelController = engine::FindObjectOfType<ILevelController>();
    userConfig = engine::FindObjectOfType<IUserConfig>();
    bonusTrackCounter = engine::FindObjectOfType<IBonusTrackCounter>();
    if (!levelController)
        engine::Log::Warning("[AsyncScenesManager] no level controller in the loaded scenes");
    if (!userConfig)
        engine::Log::Warning(
            "[AsyncScenesManager] no player profile in the loaded scenes; levels count from 1");
    if (!bonusTrackCounter)
        engine::Log::Warning(
            "[AsyncScenesManager] no bonus-track counter in the loaded scenes; only regular "
            "tracks load");
}

void AsyncScenesManager::LoadLevel(int levelId) {
    LoadLevelRequest(levelId);
}

void AsyncScenesManager::RestartCurrentLevel() {
    // The restart is reported even when the reload itself is dropped.
    if (auto* lc = levelController.Get()) lc->Restart();
    if (isSceneLoading) return;
    LoadLevelRequest(NextLevelId());
}

void AsyncScenesManager::LoadNextLevel() {
    LoadLevelRequest(NextLevelId());
}

void AsyncScenesManager::LoadCheatsTrack(int levelId) {
    auto* manager = engine::FindObjectOfType<AsyncScenesManager>();
    if (!manager) {
        engine::Log::Error("[AsyncScenesManager] no scene manager loaded to open level {}",
                           levelId);
        return;
    }
    // Takes the normal path, so the request is dropped like any other while a load is running.
    manager->LoadLevel(levelId);
}

// With level 4 finished this gives 5, and without a profile it gives 1. UserConfig caps the
// finished level one below the int maximum, so the addition cannot overflow.
int AsyncScenesManager::NextLevelId() const {
    const auto* profile = userConfig.Get();
    return (profile ? profile->LevelFinishedId() : 0) + 1;
}

void AsyncScenesManager::LoadLevelRequest(int levelId) {
    // A request made during a load is dropped, not queued, and the caller is not told.
    if (isSceneLoading) return;
    // Hands the restart request over to the load now starting and clears it, so that the next
    // ordinary load does not count as a restart too. A request dropped above leaves both flags
    // alone.
    LevelController::IsLevelLoadedByRestart = LevelController::IsRestartRequested;
    LevelController::IsRestartRequested = false;
    const int sceneId = GetRandomSceneIdById(levelId);
    if (isSceneLoading) return;
    StartCoroutine(LoadYourAsyncScene(sceneId, levelId));
}

int AsyncScenesManager::GetRandomSceneIdById(int id) const {
    // The error does not end the call: an id of 0 or less skips the loop below and returns 0,
    // which ResolveScene rejects unless the test or bonus track applies.
    if (id <= 0) engine::Log::Error("Wrong id");
    // Reseeding on every call makes the replay order a function of the id alone.
    engine::Random::InitState(Seed);
    // Folds large ids back into 1 to 1000, which bounds the loop below: 1001 becomes 2 and 2000
    // becomes 1.
    if (id > 1000) id = id % 1000 + 1;

    std::vector<int> candidates;
    candidates.reserve(static_cast<std::size_t>(levelCount));
    for (int i = 1; i <= levelCount; ++i) candidates.push_back(i);
    if (id >= 1 && id <= levelCount) return id;

    // The replay starts as if the last track of the list had just been played, so the first
    // replayed level cannot repeat it.
    int previous = levelCount;
    int result = 0;
    std::vector<int> others;
    // Replays the whole sequence up to the wanted level, one draw per level past the list. With 20
    // tracks, level 23 takes three draws from 19 candidates each and returns the third.
    for (int j = levelCount; j < id; ++j) {
        if (j >= 1000) return 0;
        others.clear();
        for (int c : candidates)
            if (c != previous) others.push_back(c);
        // The index relies on Range leaving out its upper bound. A list of one track has no other
        // candidate, so track 1 repeats.
        if (!others.empty())
            result = others[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(others.size())))];
        else
            result = 1;
        previous = result;
    }
    return result;
}

std::pair<std::string, bool> AsyncScenesManager::ResolveScene(int sceneId) const {
    // The order sets the priority: the test switch wins over a full bonus counter, which wins over
    // the regular list.
    if (isOnlyOneTrack) return {sceneTrackTest.sceneName, false};
    if (const auto* counter = bonusTrackCounter.Get(); counter && counter->Progress01() >= 1.0f)
        return {sceneTrackBonus.sceneName, true};
    if (sceneId < 1 || sceneId > levelCount) {
        engine::Log::Error("[AsyncScenesManager] scene id {} names no track (the list has {})",
                           sceneId, levelCount);
        return {"", false};
    }
    return {scenesTracks[static_cast<std::size_t>(sceneId - 1)].sceneName, false};
}

void AsyncScenesManager::DebugLine(const char* line) const {
    if (isDebug) engine::Log::Dev("{}", line);
}

namespace {

// GCC 12 destroys a closure written inside a co_await operand twice, so a wait that captured
// the shared operation would release it twice; this one holds a plain pointer and the
// routine's own local keeps the operation alive.
engine::WaitCondition WaitFor(const engine::AsyncOperation* operation) {
    return engine::WaitUntil([operation] { return operation->isDone(); });
}

}  // namespace

engine::Routine AsyncScenesManager::LoadYourAsyncScene(int sceneId, int levelId) {
    // Set before the first wait, so requests arriving while the routine is suspended are refused.
    isSceneLoading = true;
    DebugLine("AsyncScenesManager: LoadYourAsyncScene started.");
    auto& scenes = engine::Application::Current().sceneManager();

    // The first load has no track to leave, so it skips the unload and both unload events.
    if (!currentSceneParams.first.empty()) {
        // The arguments mix two tracks: the id of the level about to load and the bonus flag of
        // the one being left.
        sceneUnloadBegin.Invoke(this, SceneLoadArgs(levelId, currentSceneParams.second));
        auto unload = scenes.UnloadSceneAsync(currentSceneParams.first);
        // The bonus flag stays: the events up to the next load describe the track just left.
        currentSceneParams.first.clear();
        // With no operation returned there is nothing to wait for, and the routine carries on.
        if (unload) co_await WaitFor(unload.get());
        DebugLine("AsyncScenesManager: asyncUnLoad is done.");
        sceneUnloadComplete.Invoke(this, SceneLoadArgs(levelId, currentSceneParams.second));
    }

    // Only one track is in memory at a time: what the old one held is released before the next
    // is built. Destroyed objects are freed at once, so nothing is left for a collector.
    auto release = scenes.UnloadUnusedAssets();
    co_await WaitFor(release.get());
    DebugLine("AsyncScenesManager: UnloadUnusedAssets.");

    sceneLoadBegin.Invoke(this, SceneLoadArgs(levelId, currentSceneParams.second));

    auto resolved = ResolveScene(sceneId);
    std::shared_ptr<engine::AsyncOperation> load;
    if (!resolved.first.empty())
        load = scenes.LoadSceneAsync(resolved.first, engine::LoadSceneMode::Additive);
    // After a failure no track is loaded and SceneLoadComplete is not raised. The scene name is
    // already empty, so the next request skips the unload, and clearing the flag lets that request
    // in.
    if (!load) {
        engine::Log::Error("[AsyncScenesManager] level {} (scene id {}) could not be loaded",
                           levelId, sceneId);
        isSceneLoading = false;
        co_return;
    }
    DebugLine("AsyncScenesManager: LoadSceneAsync started.");
    co_await WaitFor(load.get());
    DebugLine("AsyncScenesManager: asyncLoad is done.");

    resolved = ResolveScene(sceneId);
    if (!scenes.SetActiveScene(scenes.GetSceneByName(resolved.first)))
        engine::Log::Error("[AsyncScenesManager] track scene '{}' is not loaded to be activated",
                           resolved.first);
    currentSceneIndex = sceneId;
    // The name kept here is the one the next load unloads.
    currentSceneParams = resolved;
    // Raised while the loading flag is still set, so a handler that asks for another level at this
    // point has its request dropped.
    sceneLoadComplete.Invoke(this, SceneLoadArgs(levelId, currentSceneParams.second));
    isSceneLoading = false;
}

}  // namespace fw
