#pragma once
// How a screen reaches the other screens and services it hands over to: by type or interface
// through the screen scenario. A screen missing from the game gives null with one warning line
// per kind for the whole run, so a missing screen does not fill the log race after race.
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
        engine::Log::Warning("[Screens] no `{}` screen; its part of the hand-over is skipped",
                             ecs::ShortTypeName(typeid(T)));
    }
    return nullptr;
}

inline IKXAdsManager* FindAds() {
    return engine::FindObjectOfType<IKXAdsManager>();
}

}  // namespace fw
