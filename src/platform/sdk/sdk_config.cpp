/*
 * Builds the settings by laying a JSON document over the built-in set. Load reads and parses the
 * text, FromJson starts from Defaults and replaces what the document names, and a failure in
 * either step makes Load log the reason and return Defaults. The helpers report a bad field by
 * throwing, and one catch in FromJson turns that into the error text and an empty result, so a
 * half-applied copy never leaves it.
 */
#include "platform/sdk/sdk_config.h"

#include "platform/log.h"
#include "platform/resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace fw::sdk {

using nlohmann::json;

namespace {

// Indexed by PlaceKind, so the order must follow the enum: both name functions below cast between
// index and kind.
constexpr std::array<std::string_view, 4> kKindNames{"banner", "interstitial", "rewarded",
                                                     "native"};

// Reads an optional field into `out`; a field of another type throws with its name.
template <typename T>
void Read(const json& object, const char* name, T& out) {
    // A missing field leaves `out` as it was, which is how the defaults survive. A field set to
    // null counts as present and throws.
    auto it = object.find(name);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean())
            throw std::runtime_error(fmt::format("'{}' should be true or false", name));
    } else if constexpr (std::is_same_v<T, int>) {
        // 3 passes but 3.0 is refused, because the library keeps it as a floating-point number.
        if (!it->is_number_integer())
            throw std::runtime_error(fmt::format("'{}' should be a whole number", name));
    } else if constexpr (std::is_same_v<T, float>) {
        if (!it->is_number())
            throw std::runtime_error(fmt::format("'{}' should be a number", name));
    } else {
        if (!it->is_string()) throw std::runtime_error(fmt::format("'{}' should be a text", name));
    }
    out = it->get<T>();
}

const json& Object(const json& parent, const char* name) {
    // Static because a reference to it is returned: a missing section reads as an object without
    // fields, so callers need no check.
    static const json empty = json::object();
    auto it = parent.find(name);
    if (it == parent.end()) return empty;
    if (!it->is_object()) throw std::runtime_error(fmt::format("'{}' should be an object", name));
    return *it;
}

void AtLeast(int& value, int minimum, const char* name) {
    if (value < minimum)
        throw std::runtime_error(fmt::format("'{}' should be at least {}", name, minimum));
}

void NotNegative(float& value, const char* name) {
    // The negated comparison also refuses NaN, which fails every ordered comparison. 0 and 3600
    // pass; -0.5 and 3601 throw.
    if (!(value >= 0.0f) || value > 3600.0f)
        throw std::runtime_error(fmt::format("'{}' should be 0 to 3600 seconds", name));
}

}  // namespace

std::string_view PlaceKindName(PlaceKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<PlaceKind> PlaceKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) return static_cast<PlaceKind>(i);
    return std::nullopt;
}

SdkConfig SdkConfig::Defaults() {
    SdkConfig c;
    c.places["banner"] = {PlaceKind::Banner};
    c.places["load_msg"] = {PlaceKind::Native};
    // The values follow the field order of PlaceConfig: kind, fill, fillEvery 1, fromLevel 2,
    // everyLevels 1. Reordering those fields would change their meaning here.
    for (const char* name : {"level_fail", "level_win", "pause", "exit_game"})
        c.places[name] = {PlaceKind::Interstitial, true, 1, 2, 1};
    for (const char* name : {"revive_video", "level_fail_mfzs", "level_win_mfzs", "double_mfzs",
                             "gift_mfzs", "dj_mfzs", "skin", "fast_mfzs", "buff_mfzs",
                             "level_up_mfzs", "home_mfzs", "skin_mfzs", "extra_mfzs"})
        c.places[name] = {PlaceKind::Rewarded};
    // The default channel has no entry, so SupportsExit falls back to supportExit for it.
    c.channelSupportExit = {{"oppo", true}, {"huawei", true}};
    return c;
}

std::optional<SdkConfig> SdkConfig::FromJson(const json& document, std::string& error) {
    SdkConfig c = Defaults();
    try {
        if (!document.is_object()) throw std::runtime_error("the document should be an object");
        Read(document, "channel", c.channel);
        Read(document, "projectId", c.projectId);
        Read(document, "supportExit", c.supportExit);
        Read(document, "privacyPolicyUrl", c.privacyPolicyUrl);
        Read(document, "userAgreementUrl", c.userAgreementUrl);
        // Only an explicit "" fails, since a missing channel keeps the default.
        if (c.channel.empty()) throw std::runtime_error("'channel' should not be empty");
        // Merges by key: a built-in entry the document does not name stays, and a named one is
        // replaced.
        for (auto& [name, value] : Object(document, "channelSupportExit").items()) {
            if (!value.is_boolean())
                throw std::runtime_error(
                    fmt::format("'channelSupportExit.{}' should be true or false", name));
            c.channelSupportExit[name] = value.get<bool>();
        }
        const json& timing = Object(document, "advert");
        Read(timing, "rewardedSeconds", c.timing.rewardedSeconds);
        Read(timing, "rewardedCloseAfter", c.timing.rewardedCloseAfter);
        Read(timing, "interstitialSeconds", c.timing.interstitialSeconds);
        Read(timing, "interstitialCloseAfter", c.timing.interstitialCloseAfter);
        Read(timing, "answerFrames", c.timing.answerFrames);
        NotNegative(c.timing.rewardedSeconds, "rewardedSeconds");
        NotNegative(c.timing.rewardedCloseAfter, "rewardedCloseAfter");
        NotNegative(c.timing.interstitialSeconds, "interstitialSeconds");
        NotNegative(c.timing.interstitialCloseAfter, "interstitialCloseAfter");
        // An answer inside the call would reach the game in the middle of its own request.
        AtLeast(c.timing.answerFrames, 1, "answerFrames");
        const json& review = Object(document, "review");
        Read(review, "requestFails", c.review.requestFails);
        Read(review, "launchFails", c.review.launchFails);
        Read(review, "requestFrames", c.review.requestFrames);
        AtLeast(c.review.requestFrames, 1, "requestFrames");
        for (auto& [name, value] : Object(document, "places").items()) {
            if (!value.is_object())
                throw std::runtime_error(fmt::format("place '{}' should be an object", name));
            // Starts from the place's present settings, so {"pause": {"everyLevels": 3}} keeps the
            // interstitial kind and fromLevel 2. A new name starts from a plain PlaceConfig, with
            // fromLevel 1.
            PlaceConfig place = c.Place(name) ? *c.Place(name) : PlaceConfig{};
            // The present kind goes through its name, so a place without a "kind" field parses
            // back to the kind it had.
            std::string kind(PlaceKindName(place.kind));
            Read(value, "kind", kind);
            auto parsed = PlaceKindFromName(kind);
            if (!parsed)
                throw std::runtime_error(
                    fmt::format("place '{}' has the unknown kind '{}'", name, kind));
            place.kind = *parsed;
            Read(value, "fill", place.fill);
            Read(value, "fillEvery", place.fillEvery);
            Read(value, "fromLevel", place.fromLevel);
            Read(value, "everyLevels", place.everyLevels);
            AtLeast(place.fillEvery, 1, "fillEvery");
            AtLeast(place.everyLevels, 1, "everyLevels");
            c.places[name] = place;
        }
    } catch (const std::exception& e) {
        // The library's own exceptions derive from std::exception and end here too. On success
        // `error` is left untouched.
        error = e.what();
        return std::nullopt;
    }
    return c;
}

SdkConfig SdkConfig::Load(const std::string& resourcePath) {
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        engine::Log::Error("[PublisherSdk] {} is missing; using the built-in settings",
                           resourcePath);
        return Defaults();
    }
    // With false as the third argument a syntax error gives a discarded value instead of an
    // exception.
    json document = json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Error("[PublisherSdk] {} is not valid JSON; using the built-in settings",
                           resourcePath);
        return Defaults();
    }
    std::string error;
    auto config = FromJson(document, error);
    if (!config) {
        engine::Log::Error("[PublisherSdk] {}: {}; using the built-in settings", resourcePath,
                           error);
        return Defaults();
    }
    return std::move(*config);
}

bool SdkConfig::SupportsExit() const {
    auto it = channelSupportExit.find(channel);
    // An entry for the channel wins even when it is false; supportExit counts only without one.
    return it != channelSupportExit.end() ? it->second : supportExit;
}

const PlaceConfig* SdkConfig::Place(std::string_view name) const {
    // The map's std::less<> lets it search by string_view without building a string. The pointer
    // refers into this object's map, so it must not outlive the config.
    auto it = places.find(name);
    return it == places.end() ? nullptr : &it->second;
}

}  // namespace fw::sdk
