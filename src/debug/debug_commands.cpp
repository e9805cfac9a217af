/*
 * Fills the debug console with the game's commands and panel switches. Commands are registered by
 * type, so each class brings its own path and fields through its constructor. The panel's switches
 * work on static variables, which outlive the registering call. The advert outcome goes through a
 * static copy that is seeded from the publisher SDK, changed by the panel and written back by a
 * callback.
 */
#include "debug/debug_commands.h"

#include "debug/cheat_bicycle_unlock_command.h"
#include "debug/cheat_goto_track_command.h"
#include "debug/cheat_money_command.h"
#include "debug/cheat_player_spawn_close_to_finish_command.h"
#include "debug/cheat_time_scale_command.h"
#include "debug/language_command.h"
#include "debug/show_remote_configs_content_command.h"
#include "debug/ui_bonus_debreifing_command.h"
#include "debug/ui_bonus_fail_command.h"
#include "debug/ui_bonus_track_command.h"
#include "debug/ui_debreifing_command.h"
#include "debug/ui_fail_command.h"
#include "debug/ui_in_game_controller.h"
#include "debug/ui_lobby_command.h"
#include "debug/ui_offer_command.h"
#include "platform/console/debug_console.h"
#include "platform/sdk/publisher_sdk.h"
#include "progression/collection/debug_panel.h"

namespace fw {

void DebugCommands::RegisterCommands(console::DebugConsole& console) {
    console.Register<UILobbyCommand>();
    console.Register<UIFailCommand>();
    console.Register<UIDebreifingCommand>();
    console.Register<UIBonusDebreifingCommand>();
    console.Register<UIBonusFailCommand>();
    console.Register<UIBonusTrackCommand>();
    console.Register<UISpecialOfferCommand>();
    console.Register<UIInGameController>();
    console.Register<LanguageCommand>();
    console.Register<CheatBicycleUnlockCommand>();
    console.Register<CheatGotoTrackCommand>();
    console.Register<CheatMoneyCommand>();
    console.Register<CheatPlayerSpawnCloseToFinishCommand>();
    console.Register<CheatTimeScaleCommand>();
    console.Register<ShowRemoteConfigsContentCommand>();
}

void DebugCommands::RegisterPanel(console::DebugConsole& console, bool adsFromCommandLine) {
    auto& panel = console.Panel();
    panel.Add(console::ConsoleField::Bool("IsUnlockAllBicycles", DebugPanel::IsUnlockAllBicycles));
    panel.Add(console::ConsoleField::Bool("IsShowSpecialOffer", DebugPanel::IsShowSpecialOffer));
    // The advert outcome of the local publisher platform: watched, closed early, no fill, or
    // the three in turn.
    static int adsMode = 0;
    // Starts the choice from the mode the SDK has now, which includes one set at launch. Without
    // an SDK the copy keeps its value, 0 at first.
    if (auto* sdk = sdk::PublisherSdk::TryGet()) adsMode = static_cast<int>(sdk->Ads());
    std::vector<std::string> names;
    // The position in this list is the choice's index, which the callback casts back to AdsMode,
    // so the order here must match the enum's numeric values counted from 0.
    for (auto mode :
         {sdk::AdsMode::Watch, sdk::AdsMode::Close, sdk::AdsMode::None, sdk::AdsMode::Mixed})
        names.emplace_back(sdk::AdsModeName(mode));
    // The callback captures nothing: adsMode is static, so it still exists when the panel calls
    // back later. The last argument turns false when the command line chose the outcome, so that a
    // stored choice does not replace it.
    panel.Add(
        console::ConsoleField::Choice("AdvertOutcome", adsMode, std::move(names)),
        [] {
            // The SDK is looked up again at each change, so no pointer to it is held in between,
            // and without one the change is not passed on.
            if (auto* sdk = sdk::PublisherSdk::TryGet())
                sdk->SetAds(static_cast<sdk::AdsMode>(adsMode));
        },
        !adsFromCommandLine);
}

}  // namespace fw
