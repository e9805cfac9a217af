#include "debug/start_screens_wait.h"

#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_game.h"
#include "contracts/shell/i_level_controller.h"
#include "platform/game_object.h"
#include "screens/framework/loading_controller.h"

#include <memory>

namespace fw {

bool StartScreensWait::Poll() {
    if (settled_) return true;
    if (!waiting_) {
        auto* level = engine::FindObjectOfType<ILevelController>();
        if (!level) return false;
        waiting_ = true;
        auto ready = std::make_shared<bool>(false);
        readyFlag_ = ready;
        level->OnReady([ready] { *ready = true; });
    }
    if (!*readyFlag_) return false;
    ++framesSinceReady_;
    // The frame after Ready at the earliest: the track load that raised it has ended, so what
    // runs now may load another track.
    if (framesSinceReady_ < 2) return false;
    auto* game = engine::FindObjectOfType<IGame>();
    IMenu* menu = game ? game->GetMenu() : nullptr;
    auto* cover = menu && menu->ContainsController<LoadingController>()
                      ? menu->GetController<LoadingController>()
                      : nullptr;
    if (cover && cover->IsActive() && framesSinceReady_ < kCoverFrames) return false;
    settled_ = true;
    return true;
}

}  // namespace fw
