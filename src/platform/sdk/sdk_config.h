#pragma once
// What the local publisher platform is set up as: the store channel and project id, the pages it
// opens, whether the store brings its own exit dialog, and for every advert place its kind,
// whether it has fill (and how often) and, for interstitials, at which levels it may open. Read
// from assets/sdk.json; a missing or malformed file is reported and the built-in set is used, so
// a bad file never stops the game.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fw::sdk {

enum class PlaceKind { Banner, Interstitial, Rewarded, Native };

std::string_view PlaceKindName(PlaceKind kind);
std::optional<PlaceKind> PlaceKindFromName(std::string_view name);

struct PlaceConfig {
    PlaceKind kind = PlaceKind::Interstitial;
    // Whether the ad networks deliver anything for the place at all.
    bool fill = true;
    // Only every n-th request of the place has fill (1: every one).
    int fillEvery = 1;
    // Interstitials: the first level the place may open at, and then every n-th level.
    int fromLevel = 1;
    int everyLevels = 1;
};

struct AdvertTiming {
    // Seconds a rewarded video runs before it earns its reward.
    float rewardedSeconds = 6.0f;
    // Seconds before a rewarded video offers its close button.
    float rewardedCloseAfter = 2.0f;
    // Seconds an interstitial runs, and before it offers its close button.
    float interstitialSeconds = 3.0f;
    float interstitialCloseAfter = 0.0f;
    // Frames between the end of an advert (or a request without fill) and the answer.
    int answerFrames = 3;
};

struct ReviewConfig {
    bool requestFails = false;
    bool launchFails = false;
    // Frames a review flow request takes to answer.
    int requestFrames = 10;
};

struct SdkConfig {
    std::string channel = "vivo";
    std::string projectId = "105201";
    bool supportExit = false;
    // Per channel, whether its store brings its own exit dialog (overrides supportExit).
    std::map<std::string, bool, std::less<>> channelSupportExit;
    std::string privacyPolicyUrl = "https://publisher.example/privacy";
    std::string userAgreementUrl = "https://publisher.example/agreement";
    AdvertTiming timing;
    ReviewConfig review;
    std::map<std::string, PlaceConfig, std::less<>> places;

    // The built-in set: every place the game names, all with fill, interstitials from level 2.
    static SdkConfig Defaults();
    // The fields present in `document` over the defaults; a field of the wrong type is an error
    // (returned in `error`, nothing taken from the document).
    static std::optional<SdkConfig> FromJson(const nlohmann::json& document, std::string& error);
    // assets/sdk.json (through the resources), or the defaults with an error line.
    static SdkConfig Load(const std::string& resourcePath = "sdk.json");

    bool SupportsExit() const;
    // Null for a place the platform does not know.
    const PlaceConfig* Place(std::string_view name) const;
};

}  // namespace fw::sdk
