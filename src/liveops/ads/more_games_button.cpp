/*
 * Decides once, at Start, whether the button's object stays, and connects its click to the SDK
 * only if it does.
 */
#include "liveops/ads/more_games_button.h"

#include "platform/game_object.h"
#include "platform/sdk/core_manager.h"
#include "platform/sdk/pay_manager.h"
#include "platform/ui/button.h"

namespace fw {

void MoreGamesButton::Start() {
    if (sdk::CoreManager::GetChannel() != "oppo") {
        engine::Object::Destroy(gameObject());
        // Leaves before a click handler is added to an object that is going away.
        return;
    }
    if (auto* button = GetComponent<ui::Button>())
        click = engine::ScopedConnection(
            button->onClick.Add([](void*) { sdk::PayManager::OpenMoreGame(); }));
}

}  // namespace fw
