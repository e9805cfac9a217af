/*
 * Shows the coin system's count in a text label. Enabling hides the holder, writes the current
 * count and subscribes to claims, each of which rewrites the text with the total it carries.
 */
#include "finish/money/coin_ui.h"

#include "contracts/shell/i_play_controller.h"
#include "platform/game_object.h"
#include "platform/ui/label.h"

#include <string>

namespace fw {

void CoinUI::OnEnable() {
    if (auto* holder = CointCounterUI.Get()) holder->SetActive(false);
    coinSystem = engine::FindObjectOfType<ICoinSystem>();
    if (auto* coins = coinSystem.Get()) {
        subscriptions.Add(coins->Claim(), this, &CoinUI::CoinSystem_Claim);
        // Claims report only later changes, so the count reached so far has to be written here.
        if (auto* label = CoinText.Get()) label->SetText(std::to_string(coins->Count()));
    }
    playController = engine::FindObjectOfType<IPlayController>();
    if (auto* pc = playController.Get())
        subscriptions.Add(pc->StartPlaying(), this, &CoinUI::PlayController_StartPlaying);
}

void CoinUI::OnDisable() {
    subscriptions.Clear();
}

void CoinUI::CoinSystem_Claim(void*, const CoinClaimArgs& e) {
    if (auto* label = CoinText.Get()) label->SetText(std::to_string(e.Count()));
}

void CoinUI::PlayController_StartPlaying(void*, const LevelArgs&) {}

}  // namespace fw
