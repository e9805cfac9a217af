#pragma once
// How the local publisher platform shows its adverts in the game's window, drawn with the widget
// toolkit on a UI root of its own above every screen of the game: a rewarded or interstitial
// advert is a full-screen card (a generated product picture, its name and slogan, a countdown,
// and a close button that a rewarded video offers only after its own countdown), the banner a
// strip along the bottom, a native advert a small card filling a rectangle the game gives, and
// the store's own exit dialog a card with two buttons. While a full-screen card is up the game's
// time and sound are paused, as a phone pauses the game under an advert. Every advert also
// writes a log line, so a headless run shows what a player would have seen.
#include "platform/event.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/sdk/sdk_config.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace fw::engine {
class GameObject;
class Transform;
}  // namespace fw::engine

namespace fw::ui {
class Button;
class Label;
class Sprite;
class SpriteAtlas;
}  // namespace fw::ui

namespace fw::sdk {

class AdvertOverlay {
public:
    // Drawing order of the overlay's UI root: above the game's roots.
    static constexpr int kRootOrder = 1000;
    // Height of the banner strip in UI units.
    static constexpr int kBannerHeight = 136;

    // What a full-screen advert has shown so far; times in seconds of real time.
    struct Showing {
        std::string place;
        PlaceKind kind = PlaceKind::Interstitial;
        std::string product;
        float elapsed = 0.0f;
        float seconds = 0.0f;     // until watched to the end
        float closeAfter = 0.0f;  // until the close button is offered
        bool CloseOffered() const { return elapsed >= closeAfter; }
        bool WatchedToEnd() const { return elapsed >= seconds; }
    };

    AdvertOverlay();
    ~AdvertOverlay();
    AdvertOverlay(const AdvertOverlay&) = delete;
    AdvertOverlay& operator=(const AdvertOverlay&) = delete;

    // Shows a full-screen card; `onClosed` hears whether it was watched to the end when the
    // player closes it. False (and nothing shown) while another card is up.
    bool ShowFullScreen(const std::string& place, PlaceKind kind, float seconds, float closeAfter,
                        std::function<void(bool watchedToEnd)> onClosed);
    bool IsFullScreenShowing() const { return showing_ != nullptr; }
    // Raised when a full-screen card comes up and when it goes (the track's sound hears them).
    engine::Event<>& AdOpen() { return adOpen_; }
    engine::Event<>& AdClose() { return adClose_; }
    const Showing* Current() const { return showing_.get(); }
    // The card's close button while it is offered, else null (the autopilot presses it).
    ui::Button* CloseButton() const;

    void ShowBanner(const std::string& place);
    void HideBanner();
    bool IsBannerShowing() const;

    // A native card inside `rect` (a widget's object), replacing one shown before.
    void ShowNative(engine::Transform* rect, const std::string& place);
    void HideNative(const std::string& place);
    bool IsNativeShowing(const std::string& place) const;

    // The store's own exit dialog; `onAnswer` hears true for exit, false for cancel.
    void ShowExitDialog(std::function<void(bool exit)> onAnswer);
    bool IsExitDialogShowing() const;
    ui::Button* ExitDialogButton(bool exit) const;

    // Advances the countdown (seconds of real time: game time stands still under a card).
    void Tick(float unscaledSeconds);

private:
    engine::Transform* Root();
    void BuildCard();
    void RefreshCard();
    void CloseCard();
    std::shared_ptr<ui::SpriteAtlas> PictureFor(const std::string& product, int seed);

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> card_;
    engine::Ref<ui::Sprite> picture_;
    engine::Ref<ui::Label> title_;
    engine::Ref<ui::Label> slogan_;
    engine::Ref<ui::Label> countdown_;
    engine::Ref<ui::Label> closeLabel_;
    engine::Ref<ui::Button> close_;
    engine::Ref<engine::GameObject> banner_;
    std::map<std::string, engine::Ref<engine::GameObject>> natives_;
    engine::Ref<engine::GameObject> exitDialog_;
    engine::Ref<ui::Button> exitYes_, exitNo_;
    std::function<void(bool)> onExitAnswer_;

    engine::Event<> adOpen_;
    engine::Event<> adClose_;
    std::unique_ptr<Showing> showing_;
    std::function<void(bool)> onClosed_;
    float savedTimeScale_ = 1.0f;
    int shown_ = 0;  // adverts shown, picks the next product
};

}  // namespace fw::sdk
