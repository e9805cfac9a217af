#pragma once
// Finding the other screens and services a result screen hands over to. A screen another part of
// the game may not have yet (the lobby, the in-game screen) gives null with one warning line per
// kind for the whole run, so a missing screen does not fill the log race after race.
#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_game.h"
#include "platform/ecs/type_name.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace fw {

template <typename T>
T* FindScreen(IGame* game) {
    IMenu* menu = game ? game->GetMenu() : nullptr;
    if (menu && menu->ContainsController<T>()) return menu->GetController<T>();
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Warning("[Results] no `{}` screen; its part of the hand-over is skipped",
                             ecs::ShortTypeName(typeid(T)));
    }
    return nullptr;
}

inline IKXAdsManager* FindAds() {
    return engine::FindObjectOfType<IKXAdsManager>();
}

}  // namespace fw
