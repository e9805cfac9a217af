#pragma once
// The analytics front end: a fixed catalogue of tracked events with string properties, user
// properties and a few helpers. It carries the switches of four analytics services but connects
// none of them; every tracked event is written to the debug log (when switched on) and recorded
// as a line of the platform's analytics log (analytics.jsonl), where a person can read it.
#include "contracts/liveops/track_id.h"
#include "platform/behaviour.h"
#include "platform/random.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fw {

class StatsWrapper : public engine::Behaviour {
public:
    using Property = std::pair<std::string, std::string>;

    // Wakes before the services and screens that ask it.
    static constexpr int kExecutionOrder = -60;
    // --- set in the scene
    bool debugLog = true;
    bool enableFacebook = false;
    bool enableAmplitude = false;
    bool enableFirebase = false;
    bool enableGameAnalytics = false;
    std::string projectId;
    std::string apiKey;
    std::string secretKey;

    static StatsWrapper* instance;
    static bool isDebug;
    static constexpr bool IsReadyAmplitude = false;
    static constexpr bool IsReadyGameAnalytics = false;
    static constexpr bool IsReadyFirebase = false;

    static void Track(TrackID aEnumID);
    static void Track(TrackID aEnumID, const std::vector<Property>& aProperties);
    static void Track(TrackID aEnumID, const std::string& aKey, const std::string& aValue);
    // A user property an analytics service sets only once.
    static void SetOnceUserProperty(const std::string& aKey, const std::string& aValue);
    static void SetCustomDimension(const std::string& aValue, int aDimensionIndex);
    static void TrackVirtualCurrency(const std::string& aItemName, int aCost,
                                     const std::string& aCurrency);

    // A number drawn uniformly from 1000 up to but not including 9999, anew on every read.
    static std::int64_t SessionID();
    static std::string DeviceID() { return "<Undefined>"; }
    // Makes SessionID's draws repeatable (tests).
    static void SeedSession(std::uint32_t seed);

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Xorshift128& SessionGenerator();
};

}  // namespace fw
