#pragma once
// The in-game screen's widgets over the 3D view: the top bar (restart and settings buttons, the
// track label, the coin bar), the place badge, the speedometer with its trembling needle and
// digital number, the boost badge and, on bonus tracks, the distance bar and the bonus reward.
// Every element is switched on and off by itself with its own short slide or fade, since the
// lobby, the race and the result screens each show a different set of them.
#include "platform/event.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/subscriptions.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"
#include "screens/framework/ui_element.h"
#include "screens/rewards/coins_container.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace fw {

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

class DistanceProgressView;
class ITextLoader;
class SettingView;
class UIButtonTrigger;

class InGameView : public UIElement {
public:
    // One place's look on the badge.
    struct IconItem {
        std::string spriteName;
        engine::Color textColor{1, 1, 1, 1};
    };

    // Seconds of the slides and of the fades.
    static constexpr float kSlideDuration = 0.5f;
    static constexpr float kFadeDuration = 0.25f;
    // How far left of the coin bar's centre (UI units) flying coins land: on its coin icon.
    static constexpr float kCashBarIconOffset = 64.0f;

    // --- set in the view's layout
    engine::Ref<ui::Widget> topRef;
    engine::Ref<ui::Widget> trackWidget;
    engine::Ref<ui::Label> trackNumRef;
    // {0}: the word for a track (or a bonus track), {1}: its number.
    std::string trackFormat = "{0} {1}";
    engine::Ref<UIButtonTrigger> btnRestart;
    engine::Ref<UIButtonTrigger> btnSetting;
    engine::Ref<SettingView> settingPanel;
    engine::Ref<ui::Widget> coinsRef;
    engine::Ref<ui::Label> coinsValueRef;
    engine::Ref<ui::Widget> placeRef;
    engine::Ref<ui::Label> placeValueRef;
    engine::Ref<ui::Sprite> placeIconRef;
    std::vector<IconItem> placeIcons;
    engine::Ref<ui::Widget> speedometerRef;
    engine::Ref<engine::Transform> arrowPivotRef;
    engine::Ref<ui::Widget> digitalRef;
    engine::Ref<ui::Label> digitalValueRef;
    // km/h at the dial's upper end, and the needle's angles (degrees) at 0 and at maxSpeed.
    float maxSpeed = 50.0f;
    float lowerAngle = 120.0f;
    float upperAngle = -120.0f;
    float tremblingSpeed = 1.0f;
    float tremblingAmplitude = 0.25f;
    engine::Ref<ui::Widget> boostRef;
    engine::Ref<ui::Label> boostValueRef;
    engine::Ref<DistanceProgressView> distanceRef;
    engine::Ref<ui::Widget> rewardContainer;
    engine::Ref<ui::Label> rewardValueRef;

    // The screen protocol: the view shows and hides at once, so a completion callback runs
    // as soon as it is given.
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void OnComplete(std::function<void()> aCallback) {
        if (aCallback) aCallback();
    }

    // Element switches.
    void ShowTrack(bool visible);
    void ShowCoins(bool visible);
    void ShowPlace(bool visible);
    void ShowSpeedometer(bool visible);
    void ShowDigitalSpeedometer(bool visible);
    void ShowDistance(bool visible);
    void ShowRestartButton(bool visible);
    void ShowSettingButton(bool visible);
    void ShowBonusReward(bool visible);
    void ShowBoost(bool visible);
    // Every element except the settings button.
    void HideAllElements();

    void SetTrack(int number, bool isBonusTrack);
    // Jumps the coin number to `coins`.
    void SetCoins(int coins);
    // The rolling coin number's target; setting it rolls the number there.
    int Coins() const;
    void SetCoinsTarget(int coins);
    void SetPlace(int place);
    // km/h.
    void SetSpeed(float kmPerHour);
    void SetBoost(int boost);
    // Metres.
    void SetDistance(float metres);
    void SetTotalDistance(float metres);
    void SetBonusReward(int coins);
    void SetSounds(bool on);
    void SetVibro(bool on);

    // The settings button's action: the settings panel with the native advert.
    void OpenSettings();

    // The coin bar's coin icon in the coordinates of the view's parent (the UI root).
    engine::Vector3 GetCashBarPosition() const;

    int PlaceNum() const { return placeNum; }
    float Speed() const { return speed; }
    float SpeedometerAngle() const { return speedometerAngle; }
    float SpeedometerAngleDisplay() const { return speedometerAngleDisplay; }
    // The coin bar's text for a shown value: plain up to 10, with digit groups above.
    static std::string FormatCoins(int coins);

    // The view components of the in-game screen ("InGameView", "SettingView",
    // "DistanceProgressView"); registering again changes nothing.
    static void RegisterViewComponents();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum Element {
        Coins_,
        Place_,
        Speedometer_,
        Boost_,
        Distance_,
        Restart_,
        Setting_,
        Track_,
        Reward_,
        ElementCount_
    };

    // Slides the element's local x: shown at `shownX`, hidden at `hiddenX` (factors of its
    // width).
    void Slide(Element e, ui::Widget* w, bool visible, float shownX, float hiddenX);
    void Fade(Element e, ui::Widget* w, bool visible, bool eased);
    void PlaceTopBar();
    void RefreshTrack();
    void OpenPause();

    ITextLoader* textLoader = nullptr;
    CoinsContainer coins{10.0f};
    int placeNum = 0;
    float speed = 0.0f;
    float speedometerAngle = 0.0f;
    float speedometerAngleDisplay = 0.0f;
    float tremblingTime = 0.0f;
    float tremblingAngle = 0.0f;
    // The number the digital speedometer was last given, and its text.
    long long digitalSpeedShown = 0;
    std::string digitalSpeedText;
    int trackNumber = 0;
    bool trackIsBonus = false;
    bool trackSet = false;
    std::array<tween::Tween, ElementCount_> tweens;
    engine::ScopedConnection restartClick;
    engine::ScopedConnection settingClick;
    engine::ScopedConnection resized;
    engine::ScopedConnection languageChanged;
};

}  // namespace fw
