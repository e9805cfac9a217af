/*
 * Decides whether an advert request is filled, shows a filled one through the overlay and queues
 * the answer for a later frame. HasFill moves the request counts and the mixed draw on, while
 * WouldFill only looks, so IsAdReady can be asked repeatedly without changing the outcome. Answers
 * wait in pending_ until Update has counted up to their due frame. The launch options are copied
 * by the constructor, so they must be set before the module is created.
 */
#include "platform/sdk/publisher_sdk.h"

#include "platform/application.h"
#include "platform/haptics/haptics.h"
#include "platform/log.h"
#include "platform/time.h"

#include <utility>

namespace fw::sdk {

namespace {

// A local static is built on first use, so the options exist however early in the start they are
// set.
PublisherSdk::LaunchOptions& Options() {
    static PublisherSdk::LaunchOptions options;
    return options;
}

}  // namespace

std::optional<AdsMode> AdsModeFromName(std::string_view name) {
    if (name == "watch") return AdsMode::Watch;
    if (name == "close") return AdsMode::Close;
    if (name == "none") return AdsMode::None;
    if (name == "mixed") return AdsMode::Mixed;
    return std::nullopt;
}

std::string_view AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Watch:
            return "watch";
        case AdsMode::Close:
            return "close";
        case AdsMode::None:
            return "none";
        case AdsMode::Mixed:
            return "mixed";
    }
    return "watch";
}

void PublisherSdk::SetLaunchOptions(LaunchOptions options) {
    Options() = std::move(options);
}

const PublisherSdk::LaunchOptions& PublisherSdk::GetLaunchOptions() {
    return Options();
}

PublisherSdk::PublisherSdk(engine::Application& app) : app_(app) {
    const LaunchOptions& o = Options();
    config_ = SdkConfig::Load(o.configPath);
    if (!o.channel.empty()) config_.channel = o.channel;
    ads_ = o.ads;
    // Opened before the log line below, which names the file only if there is one: an empty path
    // means the statistics stay in memory.
    analytics_.Open(app.dataDirectory());
    engine::Log::Info("[PublisherSdk] channel {}, project {}, adverts: {}{}", config_.channel,
                      config_.projectId, AdsModeName(ads_),
                      analytics_.FilePath().empty()
                          ? std::string()
                          : ", statistics to " + analytics_.FilePath().string());
}

PublisherSdk::~PublisherSdk() = default;

PublisherSdk& PublisherSdk::Get() {
    return engine::Application::Current().Module<PublisherSdk>();
}

PublisherSdk* PublisherSdk::TryGet() {
    auto* app = engine::Application::TryCurrent();
    return app ? app->FindModule<PublisherSdk>() : nullptr;
}

// Tells the outcome of the place's next request without counting it. With fillEvery 3, requests 1
// and 2 find nothing and request 3 is filled. fillEvery is a divisor and must not be 0.
bool PublisherSdk::WouldFill(const std::string& name, const PlaceConfig& place) const {
    if (ads_ == AdsMode::None || !place.fill) return false;
    auto it = requests_.find(name);
    const int next = (it == requests_.end() ? 0 : it->second) + 1;
    if (ads_ == AdsMode::Mixed && unfilledTurn_) return false;
    return next % place.fillEvery == 0;
}

bool PublisherSdk::HasFill(const std::string& name, const PlaceConfig& place) {
    // Asked before the count and the draw move on, so the request gets the same outcome WouldFill
    // would have told just before it. The draw is made in every mode, but only Mixed looks at it.
    const bool fill = WouldFill(name, place);
    ++requests_[name];
    // The next request of any place is unfilled one time in three, drawn (from a generator of
    // its own, the game's draws stay as they are): a rewarded place shows no button while it is
    // unfilled and is not requested, so a turn of its own would never come round again.
    unfilledTurn_ = mixedDraws_.Range(0, 3) == 0;
    return fill;
}

void PublisherSdk::OpenAd(const std::string& name, std::function<void(bool)> callback) {
    // Exactly one answer for every request, whatever becomes of it.
    auto answer = [this, callback](bool result) {
        // The callback is held by copy, since it runs after OpenAd has returned. Without a
        // callback nothing is queued.
        if (callback) Answer([callback, result] { callback(result); }, config_.timing.answerFrames);
    };
    const PlaceConfig* place = config_.Place(name);
    // Logged before the place is checked, so a request for an unknown name is on record too, with
    // the type "unknown".
    analytics_.Append(
        "advert", "request",
        {{"place", name}, {"type", place ? std::string(PlaceKindName(place->kind)) : "unknown"}});
    if (!place) {
        engine::Log::Warning("[PublisherSdk] unknown advert place `{}`", name);
        answer(false);
        return;
    }
    switch (place->kind) {
        case PlaceKind::Banner:
            if (HasFill(name, *place)) {
                overlay_.ShowBanner(name);
                analytics_.Append("advert", "shown", {{"place", name}});
            } else {
                engine::Log::Info("[PublisherSdk] banner `{}`: no fill", name);
                analytics_.Append("advert", "no_fill", {{"place", name}});
            }
            // A banner answers false even when it is shown; true is kept for a rewarded advert
            // watched to its end.
            answer(false);
            return;
        case PlaceKind::Native:
            engine::Log::Warning("[PublisherSdk] `{}` is a native place; it opens in a rectangle",
                                 name);
            // Answered without HasFill, so this call does not use up one of the place's requests.
            answer(false);
            return;
        case PlaceKind::Interstitial:
        case PlaceKind::Rewarded:
            break;
    }
    if (!HasFill(name, *place)) {
        engine::Log::Info("[PublisherSdk] advert `{}` ({}): no fill", name,
                          PlaceKindName(place->kind));
        analytics_.Append("advert", "no_fill", {{"place", name}});
        answer(false);
        return;
    }
    const bool rewarded = place->kind == PlaceKind::Rewarded;
    const AdvertTiming& t = config_.timing;
    const bool shown = overlay_.ShowFullScreen(
        name, place->kind, rewarded ? t.rewardedSeconds : t.interstitialSeconds,
        rewarded ? t.rewardedCloseAfter : t.interstitialCloseAfter,
        [this, name, answer, rewarded](bool watchedToEnd) {
            // Runs when the card is closed, which may be long after this call, so name and answer
            // are captured by copy.
            analytics_.Append("advert", watchedToEnd ? "watched" : "closed_early",
                              {{"place", name}});
            // An interstitial answers false even when watched to the end, as there is no reward to
            // give.
            answer(rewarded && watchedToEnd);
        });
    // The overlay refuses a second card while one is up. The closing function then never runs, so
    // the false answer has to be given here; the request has been counted all the same.
    if (shown)
        analytics_.Append("advert", "shown", {{"place", name}});
    else
        answer(false);
}

void PublisherSdk::CloseAd(const std::string& name) {
    const PlaceConfig* place = config_.Place(name);
    // HideBanner takes no name: closing a banner place hides the strip, whichever place opened it.
    // Full-screen cards are not closed from here.
    if (place && place->kind == PlaceKind::Banner)
        overlay_.HideBanner();
    else if (place && place->kind == PlaceKind::Native)
        overlay_.HideNative(name);
    else
        engine::Log::Warning("[PublisherSdk] CloseAd: `{}` is no banner or native place", name);
}

bool PublisherSdk::IsAdReady(const std::string& name) {
    const PlaceConfig* place = config_.Place(name);
    if (!place || place->kind != PlaceKind::Rewarded) return false;
    // A card on screen makes every rewarded place unready, because ShowFullScreen would turn the
    // request down.
    return !overlay_.IsFullScreenShowing() && WouldFill(name, *place);
}

bool PublisherSdk::IsAdBeOpenInLevel(const std::string& name, int level) {
    const PlaceConfig* place = config_.Place(name);
    if (!place || place->kind != PlaceKind::Interstitial) return false;
    if (ads_ == AdsMode::None || !place->fill || level < place->fromLevel) return false;
    // With fromLevel 3 and everyLevels 2, levels 3, 5 and 7 pass and level 4 does not. everyLevels
    // must not be 0. This rule leaves out fillEvery and the mixed draw, so an advert opened after
    // a true can still find no fill.
    return (level - place->fromLevel) % place->everyLevels == 0;
}

void PublisherSdk::OpenNativeAd(engine::Transform* rect, const std::string& name) {
    const PlaceConfig* place = config_.Place(name);
    if (!place || place->kind != PlaceKind::Native) {
        engine::Log::Warning("[PublisherSdk] OpenNativeAd: `{}` is no native place", name);
        return;
    }
    // Checked before HasFill, so a call without a rectangle does not count as a request.
    if (!rect) return;
    if (!HasFill(name, *place)) {
        engine::Log::Info("[PublisherSdk] native advert `{}`: no fill", name);
        return;
    }
    overlay_.ShowNative(rect, name);
}

void PublisherSdk::OpenExitGame() {
    overlay_.ShowExitDialog([this](bool exit) {
        if (exit) app_.Quit();
    });
}

void PublisherSdk::OpenMoreGame() {
    engine::Log::Info("[PublisherSdk] the store's more-games page opens");
    analytics_.Append("publisher", "more_games");
}

void PublisherSdk::OpenPage(std::string_view what, const std::string& url) {
    engine::Log::Info("[PublisherSdk] opens the {}: {}", what, url);
}

void PublisherSdk::ShockPhone() {
    // Counted even when no haptics facility is there to play it.
    ++shocks_;
    engine::Log::Info("[PublisherSdk] the phone vibrates (short)");
    // The phone's vibration is the desktop's haptics facility: a pad rumbles, or it is recorded.
    if (haptics::Haptics* h = haptics::Haptics::Current()) h->Play(haptics::HapticKind::PhoneShock);
}

void PublisherSdk::SetPushItemVisible(bool visible) {
    if (pushItemVisible_ == visible) return;
    pushItemVisible_ = visible;
    engine::Log::Info("[PublisherSdk] promotion item {}", visible ? "shown" : "hidden");
}

void PublisherSdk::Answer(std::function<void()> answer, int frames) {
    // At least one frame ahead, so an answer never runs in the frame that queued it: in frame 10,
    // 0 frames gives 11 and 3 frames gives 13.
    pending_.push_back({frame_ + std::max(1, frames), std::move(answer)});
}

void PublisherSdk::Update() {
    // The frame moves on before the overlay ticks and answers run, so whatever they queue is due
    // in a later frame.
    ++frame_;
    overlay_.Tick(engine::Time::unscaledDeltaTime());
    // Answers may ask for more; those wait for their own frame.
    std::vector<Pending> due;
    // Due entries are taken out before the first one runs, because an answer that calls OpenAd may
    // push into pending_ and invalidate the iterator. Answers due in the same frame run in the
    // order they were queued.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueFrame <= frame_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) p.answer();
}

}  // namespace fw::sdk
