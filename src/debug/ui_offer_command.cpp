/*
 * Shows the special offer for the current bicycle, or hides it. The screen is resolved first and
 * the catalogue only when showing, so hiding works without a catalogue.
 */
#include "debug/ui_offer_command.h"

#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/screens/i_bonus_screens.h"
#include "debug/menu_access.h"
#include "platform/game_object.h"

namespace fw {

UISpecialOfferCommand::UISpecialOfferCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("isShow", isShow));
    AddField(console::ConsoleField::Int("distance", distance));
}

void UISpecialOfferCommand::Execute() {
    auto* offer = MenuAccess::Screen<ISpecialOfferController>("SpecialOfferController", kPath);
    if (!offer) return;
    if (!isShow) {
        offer->Hide();
        return;
    }
    auto* bicycles = engine::FindObjectOfType<IBicyclesDictionary>();
    if (!bicycles) {
        engine::Log::Error("[DebugConsole] {}: no bicycle catalogue to offer from", kPath);
        return;
    }
    // The bicycle type comes from the catalogue's current bicycle; the command has no field for
    // choosing another.
    offer->ShowOffer(bicycles->GetCurrentBicycle().BicycleType);
}

}  // namespace fw
