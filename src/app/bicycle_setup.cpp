/*
 * Reads upgrade counts from text into a request, then applies the request once to the bicycle
 * catalogue and the upgrade store. The request must be filled before the first Update that finds
 * both services, as later changes to it are ignored. Selection comes before buying, so the
 * upgrades go to the asked bicycle.
 */
#include "app/bicycle_setup.h"

#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/progression/i_improvements_store.h"
#include "platform/game_object.h"
#include "platform/log.h"

#include <charconv>

namespace fw {

std::string BicycleRequest::AddUpgrades(const std::string& text) {
    const auto eq = text.find('=');
    if (eq == std::string::npos) return "expected KIND=N, e.g. speed=10";
    const std::string kind = text.substr(0, eq);
    int count = -1;
    const char* first = text.data() + eq + 1;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, count);
    // Parsing stops at the first character that is no digit, so "10x" leaves end short of last and
    // is refused; an empty count sets ec.
    if (ec != std::errc() || end != last || count < 0 || count > 1000)
        return "the count must be a whole number from 0 to 1000";
    // Repeated texts add up: speed=10 then speed=5 gives 15. The limit of 1000 holds for each
    // text, not the sum.
    if (kind == "speed")
        speedUpgrades += count;
    else if (kind == "handling")
        handlingUpgrades += count;
    else if (kind == "finish")
        finishBonusUpgrades += count;
    else
        return "the kind must be speed, handling or finish";
    return {};
}

void BicycleSetup::Update() {
    if (done_) return;
    auto* dictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    auto* store = engine::FindObjectOfType<IImprovementsStore>();
    // Tries again every frame until both services exist, with nothing applied before.
    if (!dictionary || !store) return;
    done_ = true;
    const BicycleRequest& r = request;
    if (r.bicycle) dictionary->SelectBicycleByType(*r.bicycle);
    // Read back because the selection may not have taken; the upgrades are bought either way.
    const CycleId current = dictionary->GetCurrentBicycle().BicycleType;
    if (r.bicycle && current != *r.bicycle)
        engine::Log::Warning("BicycleSetup: {} is not in the catalogue; riding {}",
                             CycleIdName(*r.bicycle), CycleIdName(current));
    else
        dictionary->Reinitialize();  // the showcase describes the bicycle, as in the lobby
    for (int i = 0; i < r.speedUpgrades; ++i) store->GetSpeedImprovement();
    for (int i = 0; i < r.handlingUpgrades; ++i) store->GetHandlingImprovement();
    for (int i = 0; i < r.finishBonusUpgrades; ++i) store->GetFinishBonusImprovement();
    engine::Log::Info("BicycleSetup: {} ({}), bought speed {}, handling {}, finish bonus {}",
                      CycleIdName(current),
                      dictionary->IsCurrentBicycleCanPlay() ? "unlocked" : "locked",
                      r.speedUpgrades, r.handlingUpgrades, r.finishBonusUpgrades);
}

}  // namespace fw
