/*
 * Turns raw bytes into whatever each loader of outside data takes, and runs that loader on them.
 * Some entries parse the bytes in memory; others have FuzzWorld write them as a resource and load
 * it by path; the last two fill the preference store and drive a text field. Targets() ties each
 * entry to its name and seed files, and Find() picks one by name. All runs in a process share one
 * engine, so entries that build throwaway objects destroy them and run a frame through Settle
 * before the next input.
 */
#include "fuzz/harness/fuzz_targets.h"

#include "content/track/track_description.h"
#include "fuzz/harness/fuzz_world.h"
#include "liveops/config/remote_config.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/sdk/sdk_config.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/view_loader.h"
#include "progression/collection/bicycles_config_loader.h"
#include "progression/improvements/cycle_db.h"
#include "progression/improvements/improvement_config_loader.h"
#include "race/paths/player_path_file.h"
#include "screens/localization/re_localization.h"
#include "screens/shop/shop_view.h"
#include "screens/shop/shop_view_components.h"
#include "shell/profile/user_config.h"
#include "shell/profile/wallet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fw::fuzz {

namespace {

void TrackFile(std::string_view input) {
    auto& world = FuzzWorld::Get();
    // The file has to lie where FileFor places this track name, because Load is given only the
    // name.
    world.Offer(content::TrackDescription::FileFor("Fuzz_Track"), input);
    (void)content::TrackDescription::Load("Fuzz_Track");
}

void PathFile(std::string_view input) {
    (void)PlayerPathFile::Parse(std::string(input), "fuzz path");
}

// Offer returns a reference to its path argument, here a temporary string that lives until the end
// of the statement, so the load belongs in the same expression.
void Catalogue(std::string_view input) {
    (void)LoadBicyclesConfig(FuzzWorld::Get().Offer("fuzz/BicyclesConfig.json", input));
}

void UpgradeTable(std::string_view input) {
    (void)LoadImprovementConfig(FuzzWorld::Get().Offer("fuzz/Improvements.json", input));
}

// The first byte picks the bicycle whose record the rest is read as.
void BicycleRecord(std::string_view input) {
    const auto& ids = AllCycleIds();
    // The cast keeps bytes above 0x7F from turning negative, and the remainder keeps the index
    // inside the list: with five ids, byte 7 picks index 2. Empty input has no first byte to read,
    // so it takes the first bicycle and an empty record.
    const std::size_t pick = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % ids.size();
    (void)CycleDB::FromJson(ids[pick], input.empty() ? input : input.substr(1));
}

void RemoteConfiguration(std::string_view input) {
    auto& world = FuzzWorld::Get();
    auto* holder = engine::GameObject::Create("Fuzz RemoteConfig");
    // Inactive until configPath is set, because the file is read on waking.
    holder->SetActive(false);
    auto* config = holder->AddComponent<RemoteConfig>();
    config->configPath = world.Offer("fuzz/remote_config.json", input);
    holder->SetActive(true);  // wakes it: the configuration is read and the decisions made
    for (int id = 0; id < 5; ++id) (void)RemoteConfig::GetDecision(static_cast<AbTestId>(id));
    engine::Object::Destroy(holder);
    world.Settle();
}

void PublisherConfig(std::string_view input) {
    (void)sdk::SdkConfig::Load(FuzzWorld::Get().Offer("fuzz/sdk.json", input));
}

void LocalizationTable(std::string_view input) {
    (void)RELocalization::Parse(input, "fuzz table");
}

void ViewLayout(std::string_view input) {
    // With exceptions off, malformed JSON comes back as a discarded value, so only well-formed
    // documents reach the view loader.
    const auto document = nlohmann::json::parse(input, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return;
    auto& world = FuzzWorld::Get();
    if (auto* view = ui::ViewLoader::Build(document, "fuzz view", nullptr))
        engine::Object::Destroy(view);
    // Runs even when Build returned no view.
    world.Settle();
}

// Lines of "key<TAB>type<TAB>value" (type i, f or s) fill the store; then the profile, the
// wallet and the bicycles' records read it back as the game does at start.
void StoredPreferences(std::string_view input) {
    auto& world = FuzzWorld::Get();
    // Drops the keys of the previous input, so a result depends on this one alone.
    world.ClearPrefs();
    auto& store = engine::Application::Current().prefs();
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        // A last line without a newline ends with the input; `start` then passes the size and the
        // loop stops.
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        const auto tab1 = line.find('\t');
        // Skips a line with no tab or with nothing after the type letter. In "a\ti\t5" tab1 is 1,
        // the type stands at 2 and the value begins at tab1 + 3 = 4. The byte between them is not
        // checked to be a tab.
        if (tab1 == std::string_view::npos || tab1 + 2 >= line.size()) continue;
        const std::string key(line.substr(0, tab1));
        const char type = line[tab1 + 1];
        const std::string value(line.substr(std::min(line.size(), tab1 + 3)));
        // Text that is no number is stored as 0 for i and f, and any other letter stores a string.
        // A key can thus hold another type than its reader expects.
        if (type == 'i')
            store.Set(key,
                      engine::PrefValue(static_cast<int>(std::strtol(value.c_str(), nullptr, 10))));
        else if (type == 'f')
            store.Set(key, engine::PrefValue(std::strtof(value.c_str(), nullptr)));
        else
            store.Set(key, engine::PrefValue(value));
    }
    auto* profile = engine::GameObject::Create("Fuzz profile");
    auto* user = profile->AddComponent<UserConfig>();
    auto* wallet = profile->AddComponent<Wallet>();
    (void)user->PlayerMoneyValue();
    (void)user->LevelFinishedId();
    (void)user->BicycleType();
    (void)user->IsRateUSiOSShowed();
    (void)wallet->Money();
    // Empties the cache so that Preload reads the records just stored; the second clearing below
    // keeps them from reaching later inputs.
    CycleDB::ClearCache();
    CycleDB::Preload();
    engine::Object::Destroy(profile);
    world.Settle();
    CycleDB::ClearCache();
}

// The shop's exchange-code field, as the shipped layout builds it (made once: the field is what is
// fuzzed, not the loader). The first byte says how the rest comes in: typed, pasted, or as a mix
// of typing and editing keys (a byte below 0x20 is a key); then the code is exchanged and the
// field's label lays the text out.
void ExchangeCode(std::string_view input) {
    auto& world = FuzzWorld::Get();
    static engine::Ref<ShopView> shop = [] {
        // Registered before the layout is built, since the loader needs the shop's component types
        // by then.
        RegisterShopViewComponents();
        auto* root = engine::GameObject::Create("Fuzz UI root");
        root->AddComponent<ui::UIRoot>();
        return engine::Ref<ShopView>(
            ui::ViewLoader::Create<ShopView>("LoomUI/ShopView/ShopView", root->transform()));
    }();
    ShopView* view = shop.Get();
    // Without the field nothing would be fuzzed: that must fail loudly, not pass.
    if (!view || !view->input) {
        std::fprintf(stderr, "exchange_code: the shop's code field could not be built\n");
        std::abort();
    }
    ui::TextInput& field = *view->input;
    // The view is shared by all runs, so text left by the previous input has to go first.
    view->ClearExchangeCodeInputField();
    const int how = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 3;
    const std::string_view text = input.empty() ? input : input.substr(1);
    if (how == 0) {
        field.Insert(text);
    } else if (how == 1) {
        ui::UIModule::Get().Clipboard().SetText(std::string(text));
        (void)field.Paste();
    } else {
        // Eight entries, matching the remainder by 8 below: byte 0x09 gives index 1, Delete.
        constexpr ui::EditKey keys[] = {
            ui::EditKey::Backspace, ui::EditKey::Delete, ui::EditKey::Left,  ui::EditKey::Right,
            ui::EditKey::Home,      ui::EditKey::End,    ui::EditKey::Paste, ui::EditKey::Copy};
        std::size_t start = 0;
        // Goes one step past the end so that the text after the last key is inserted too. For
        // "AB", byte 0x08, "C" it inserts AB, presses Backspace, then inserts C.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            // The unsigned cast makes bytes from 0x80 up count as text and not as keys.
            if (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x20) continue;
            field.Insert(text.substr(start, i - start));
            if (i < text.size()) field.HandleKey(keys[static_cast<unsigned char>(text[i]) % 8]);
            start = i + 1;
        }
    }
    view->Exchange();
    if (view->inputLabel) (void)view->inputLabel->Layout();
    world.Settle();
}

}  // namespace

const std::vector<FuzzTarget>& Targets() {
    // Built once and never changed, so pointers from Find stay valid. An empty folder name means
    // the top assets folder, where the extension column must match the whole file name; entries
    // with no folders get their seeds only from the regressions folder.
    static const std::vector<FuzzTarget> targets{
        {"track_file", {"tracks"}, ".json", TrackFile},
        {"path_file", {"paths"}, ".json", PathFile},
        {"catalogue", {"progression"}, "BicyclesConfig.json", Catalogue},
        {"upgrade_table", {"progression/improvements"}, ".json", UpgradeTable},
        {"bicycle_record", {}, "", BicycleRecord},
        {"remote_config", {""}, "remote_config.json", RemoteConfiguration},
        {"sdk_config", {""}, "sdk.json", PublisherConfig},
        {"localization_table", {"localization"}, ".tsv", LocalizationTable},
        {"view_layout", {"LoomUI"}, ".json", ViewLayout},
        {"stored_preferences", {}, "", StoredPreferences},
        {"exchange_code", {}, "", ExchangeCode},
    };
    return targets;
}

const FuzzTarget* Find(std::string_view name) {
    // Compares the characters, not the pointers. An unknown name gives nullptr, which callers must
    // check.
    for (const auto& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace fw::fuzz
