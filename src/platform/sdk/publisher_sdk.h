#pragma once
// The local publisher platform: the channel SDK of the phone's app stores, as this desktop
// provides it. It is the engine service behind the SDK's managers (CoreManager, ADManager,
// TjManager, PayManager, ToolManager, PushItem): it knows the channel and the places from its
// configuration, decides fill and the interstitial rule, shows adverts through its overlay,
// records statistics in the analytics log, and answers on the main thread a few frames after
// the request, never inside the call, as the real SDK calls back from its own thread's queue.
#include "platform/engine_module.h"
#include "platform/random.h"
#include "platform/sdk/advert_overlay.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/sdk_config.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::engine {
class Application;
class Transform;
}  // namespace fw::engine

namespace fw::sdk {

// What becomes of the adverts: watched to the end, closed as early as the close button allows
// (both by whoever presses the card's close button), no fill at all, or all three mixed (one
// request in three, of whatever place, drawn, finds no fill; whoever presses closes every other
// card early), so that one long unattended run meets every outcome.
enum class AdsMode { Watch, Close, None, Mixed };
std::optional<AdsMode> AdsModeFromName(std::string_view name);
std::string_view AdsModeName(AdsMode mode);

class PublisherSdk final : public engine::EngineModule {
public:
    // Set by the program before the platform starts (the command line's --channel and --ads).
    struct LaunchOptions {
        std::string channel;  // empty: the configured one
        AdsMode ads = AdsMode::Watch;
        std::string configPath = "sdk.json";
    };
    static void SetLaunchOptions(LaunchOptions options);
    static const LaunchOptions& GetLaunchOptions();

    explicit PublisherSdk(engine::Application& app);
    ~PublisherSdk() override;

    // The platform of the running application (created on first use; create it before a frame
    // runs, the modules being stepped in a loop).
    static PublisherSdk& Get();
    // The platform if it exists already (never creates it).
    static PublisherSdk* TryGet();

    const SdkConfig& Config() const { return config_; }
    // Replaces the configuration (tests; the channel stays as given in it).
    void SetConfig(SdkConfig config) { config_ = std::move(config); }
    AdsMode Ads() const { return ads_; }
    void SetAds(AdsMode mode) { ads_ = mode; }

    AnalyticsLog& Analytics() { return analytics_; }
    AdvertOverlay& Overlay() { return overlay_; }
    const AdvertOverlay& Overlay() const { return overlay_; }

    // --- adverts (ADManager)
    void OpenAd(const std::string& name, std::function<void(bool)> callback);
    void CloseAd(const std::string& name);
    bool IsAdReady(const std::string& name);
    bool IsAdBeOpenInLevel(const std::string& name, int level);
    void OpenNativeAd(engine::Transform* rect, const std::string& name);

    // --- store (PayManager)
    bool IsSupportExit() const { return config_.SupportsExit(); }
    void OpenExitGame();
    void OpenMoreGame();

    // --- core (CoreManager)
    void OpenPage(std::string_view what, const std::string& url);

    // --- tool (ToolManager): a short vibration of the phone.
    void ShockPhone();
    int ShockCount() const { return shocks_; }

    // --- promotion item (PushItem)
    void SetPushItemVisible(bool visible);
    bool PushItemVisible() const { return pushItemVisible_; }

    // Runs `answer` on the main thread `frames` frames from now (at least one).
    void Answer(std::function<void()> answer, int frames);
    int PendingAnswers() const { return static_cast<int>(pending_.size()); }

    void Update() override;

private:
    // Whether this request of the place gets an advert (the fill rule); counts the request.
    bool HasFill(const std::string& name, const PlaceConfig& place);
    bool WouldFill(const std::string& name, const PlaceConfig& place) const;

    struct Pending {
        int dueFrame;
        std::function<void()> answer;
    };

    engine::Application& app_;
    SdkConfig config_;
    AdsMode ads_ = AdsMode::Watch;
    AnalyticsLog analytics_;
    AdvertOverlay overlay_;
    std::vector<Pending> pending_;
    std::map<std::string, int, std::less<>> requests_;
    engine::Xorshift128 mixedDraws_{20261226};
    bool unfilledTurn_ = false;
    int frame_ = 0;
    int shocks_ = 0;
    bool pushItemVisible_ = false;
};

}  // namespace fw::sdk
