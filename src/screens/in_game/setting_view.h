#pragma once
// The settings panel of the in-game screen: close, music, vibration, privacy policy, user
// agreement and a button that asks the player to rate the game. The music and vibration buttons
// only raise the class-wide EventSoundsChange / EventVibroChange: the in-game screen owns the
// profile's switches and tells the panel which sprite each toggle shows. The panel shows the
// native advert in its own slot while it is open.
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <string>
#include <vector>

namespace fw {

namespace ui {
class Sprite;
}  // namespace ui

class IOriginAdsRect;
class UIButtonTrigger;

class SettingView : public engine::Behaviour {
public:
    enum class ButtonKind { Vibro = 0, Sounds = 1 };

    // A toggle's button with the sprite it switches between.
    struct ToggleButton {
        ButtonKind kind = ButtonKind::Sounds;
        engine::Ref<ui::Sprite> sprite;
        std::string activeSpriteName;
        std::string inactiveSpriteName;
    };

    static engine::Event<>& EventSoundsChange() {
        static engine::Event<> event;
        return event;
    }
    static engine::Event<>& EventVibroChange() {
        static engine::Event<> event;
        return event;
    }

    // --- set in the view's layout
    engine::Ref<UIButtonTrigger> btnClose;
    engine::Ref<UIButtonTrigger> btnMusic;
    engine::Ref<UIButtonTrigger> btnVibrate;
    engine::Ref<UIButtonTrigger> btnPrivacy;
    engine::Ref<UIButtonTrigger> btnAgreement;
    engine::Ref<UIButtonTrigger> btnRate;
    std::vector<ToggleButton> toggleButtons;
    // The panel's native-advert slot (an OriginAdsRect in the layout).
    engine::Ref<IOriginAdsRect> originAds;

    // Opens the panel with the native advert in its slot.
    void Show();
    // Closes the panel and its native advert.
    void Hide();
    bool IsShowing() const;

    void SetSounds(bool on) { SetToggle(ButtonKind::Sounds, on); }
    void SetVibro(bool on) { SetToggle(ButtonKind::Vibro, on); }
    // The sprite the toggle of that kind shows now; empty when the list has no such toggle.
    std::string ToggleSprite(ButtonKind kind) const;

    // The view component "SettingView" (button fields: names of objects carrying a
    // UIButtonTrigger; "toggleButtons": [{"kind": "Sounds", "sprite": name, "active": sprite,
    // "inactive": sprite}]; "originAds": name of the object carrying the advert slot).
    static void RegisterViewComponent();

    void Awake() override;
    void OnDestroy() override;

private:
    void SetToggle(ButtonKind kind, bool on);
    void Rate();
    engine::Subscriptions clicks;
};

const char* EnumName(SettingView::ButtonKind kind);

}  // namespace fw
