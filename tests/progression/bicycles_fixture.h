#pragma once
// The main scene with the bicycle services as the game composes them, on a small catalogue and
// small upgrade tables of the test's own, so each test sees exactly what it sets up.
#include "progression/collection/bicycle_popup_custom_decision.h"
#include "progression/collection/bicycle_popup_default_decision.h"
#include "progression/collection/bicycles_dictionary.h"
#include "progression/collection/debug_panel.h"
#include "progression/improvements/cycle_db.h"
#include "progression/improvements/improvement_controller.h"
#include "progression/improvements/improvements_store.h"
#include "testkit/main_scene_fixture.h"

#include <string>
#include <vector>

namespace fw::testing {

inline BicycleUnlock ByTrack(CycleId id, int track) {
    BicycleUnlock e;
    e.BicycleType = id;
    e.TrackToUnlock = track;
    e.bicycleUnlockType = BicycleUnlockType::LevelUnlock;
    return e;
}
inline BicycleUnlock ByAdverts(CycleId id, int adverts) {
    BicycleUnlock e;
    e.BicycleType = id;
    e.needRVTime = adverts;
    e.bicycleUnlockType = BicycleUnlockType::RVUnlock;
    return e;
}
inline BicycleUnlock ByCode(CycleId id, std::string code) {
    BicycleUnlock e;
    e.BicycleType = id;
    e.exchangeCode = std::move(code);
    e.bicycleUnlockType = BicycleUnlockType::ExchangeUnlock;
    return e;
}

// Default from the start, MTB from track 3, BigWheel after 3 adverts, Square by code, Moto from
// track 10.
inline std::vector<BicycleUnlock> SmallCatalogue() {
    return {ByTrack(CycleId::Default, 0), ByTrack(CycleId::MTB, 3), ByAdverts(CycleId::BigWheel, 3),
            ByCode(CycleId::Square, "K7-QX"), ByTrack(CycleId::Moto, 10)};
}

// Three levels per kind: speed 0 / +0.5 % for 50 / +1 % for 80; finish bonus 0 / +10 % for 60 /
// +20 % for 90; handling 0 / +0.5 % for 40 / +1 % for 70.
inline ImprovementConfig SmallTable() {
    ImprovementConfig c;
    c.maxSpeed = {{0, 0.0f}, {50, 0.005f}, {80, 0.01f}};
    c.finishBonus = {{0, 0.0f}, {60, 0.1f}, {90, 0.2f}};
    c.handling = {{0, 0.0f}, {40, 0.005f}, {70, 0.01f}};
    return c;
}

class BicyclesTest : public MainSceneTest {
public:
    void TearDown() override {
        DebugPanel::IsUnlockAllBicycles = false;
        DebugPanel::IsShowSpecialOffer = false;
        CycleDB::ClearCache();
        MainSceneTest::TearDown();
    }

    // Boots the main scene, adds the bicycle services and loads the level (its id decides the
    // track unlocks).
    void Boot(int levelId = 5, std::vector<BicycleUnlock> catalogue = SmallCatalogue()) {
        Prefs().SetInt(UserConfig::keyFinishedLevelId, levelId - 1);
        BootMainScene();
        AddBicycleServices(std::move(catalogue));
        LoadNext();
    }
    // Loads the level as the game does: the one after the last finished.
    void PlayLevel(int levelId) {
        Prefs().SetInt(UserConfig::keyFinishedLevelId, levelId - 1);
        LoadNext();
    }
    // The services of a restarted game: the old ones go, new ones read the store again.
    void RestartGame() {
        engine::Object::Destroy(bicycles);
        Frames(1);
        CycleDB::ClearCache();
        AddBicycleServices(catalogue_);
    }
    void AddBicycleServices(std::vector<BicycleUnlock> catalogue) {
        catalogue_ = catalogue;
        bicycles = Make("Bicycles");
        bicycles->SetActive(false);
        dictionary = bicycles->AddComponent<BicyclesDictionary>();
        dictionary->bicyclesConfig.List = std::move(catalogue);
        controller = bicycles->AddComponent<ImprovementController>();
        for (auto& table : controller->improvementConfigs) table = SmallTable();
        store = bicycles->AddComponent<ImprovementsStore>();
        popup = bicycles->AddComponent<BicyclePopupDefaultDecision>();
        custom = bicycles->AddComponent<BicyclePopupCustomDecision>();
        custom->defaultDecision = popup;
        bicycles->SetActive(true);
    }
    // The selection events as "<type> <unlocked>" lines.
    void RecordSelections() {
        selections.clear();
        connection = dictionary->SelectBicycle().Add([this](void*, const BicycleProviderArgs& e) {
            selections.push_back(std::string(CycleIdName(e.BicycleType())) +
                                 (e.IsUnlocked() ? " unlocked" : " locked"));
        });
    }
    CycleId Current() const { return dictionary->GetCurrentBicycle().BicycleType; }

    engine::GameObject* bicycles = nullptr;
    BicyclesDictionary* dictionary = nullptr;
    ImprovementController* controller = nullptr;
    ImprovementsStore* store = nullptr;
    BicyclePopupDefaultDecision* popup = nullptr;
    BicyclePopupCustomDecision* custom = nullptr;
    std::vector<std::string> selections;
    engine::ScopedConnection connection;

private:
    std::vector<BicycleUnlock> catalogue_;
};

}  // namespace fw::testing
