/*
 * Draws the in-game screen and moves its elements in and out. Values arrive through the setters:
 * plain texts go straight to their labels, while the coins pass through a counter and the speed
 * becomes a target angle, both of which Update advances frame by frame. Showing or hiding mostly
 * starts a slide or fade held in `tweens` under the element's own index, so a new call replaces
 * the running one. The references come from the layout by name, bound in a deferred step after the
 * component is created; they may stay null, so methods test them before use.
 */
#include "screens/in_game/in_game_view.h"

#include "contracts/game/number_patterns.h"
#include "contracts/game/text_id.h"
#include "contracts/liveops/i_pause_view.h"
#include "contracts/screens/i_resize_screen_handler.h"
#include "contracts/screens/i_text_loader.h"
#include "platform/ecs/container.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/view_field_reader.h"
#include "platform/ui/view_loader.h"
#include "platform/ui/widget.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/in_game/distance_progress_view.h"
#include "screens/in_game/setting_view.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// Below this time scale the game counts as paused and the needle stands still.
constexpr float kPausedTimeScale = 0.00001f;
// Share of the gap to its target the needle closes per second.
constexpr float kNeedleFollowRate = 10.0f;

}  // namespace

// Both services are optional: without a container or a registered service the pointer is null, the
// subscription is skipped and the rest of the view still works. The callbacks hold a Ref to the
// view and test it, because the counter and the services may call them when the view is gone.
void InGameView::Awake() {
    UIElement::Awake();
    auto* container = ecs::Container::Current();
    auto* resize = container ? container->TryResolve<IResizeScreenHandler>() : nullptr;
    textLoader = container ? container->TryResolve<ITextLoader>() : nullptr;
    engine::Ref<InGameView> self(this);
    // Set before the first SetValue below, so a display change caused by that call already reaches
    // the label.
    coins.OnChangeDisplay([self](int shown) {
        if (self && self->coinsValueRef) self->coinsValueRef->SetText(FormatCoins(shown));
    });
    coins.SetValue(0.0f);
    if (resize)
        resized = resize->OnResize([self](engine::Vector2, float) {
            if (self) self->PlaceTopBar();
        });
    // The track caption contains a translated word, so it has to be built again from the stored
    // number when the language changes.
    if (textLoader)
        languageChanged = textLoader->LanguageChanged().Add([self](void*) {
            if (self) self->RefreshTrack();
        });
    // Elements start switched off at once, with no animation; the Show methods switch them on. The
    // digital speed is absent from this list because it is hidden by alpha, not by activity.
    for (auto* w :
         {coinsRef.Get(), placeRef.Get(), speedometerRef.Get(), boostRef.Get(),
          distanceRef ? distanceRef->Widget() : nullptr, rewardContainer.Get(), trackWidget.Get()})
        if (w) w->gameObject()->SetActive(false);
    for (auto* b : {btnRestart.Get(), btnSetting.Get()})
        if (b) b->SetActive(false);
    if (auto* panel = settingPanel.Get()) panel->gameObject()->SetActive(false);
    PlaceTopBar();
}

// The tweens and the counter work on this view's widgets, so both are stopped with it.
void InGameView::OnDestroy() {
    for (auto& t : tweens) t.Kill();
    coins.Release();
}

// The counter runs before the early returns, so counting coins does not depend on the speedometer
// being shown. The needle is worked out only while the speedometer is active and the game is not
// paused.
void InGameView::Update() {
    coins.Execute(engine::Time::deltaTime());
    if (!speedometerRef || !speedometerRef->gameObject()->activeSelf()) return;
    if (engine::Time::timeScale() <= kPausedTimeScale) return;
    // With a frame of 0.02 s the factor is 0.2, so a gap of 30 degrees shrinks by 6 in this frame.
    // Beyond 0.1 s the factor passes 1 and the needle goes past its target.
    const float dt = engine::Time::deltaTime();
    // Not clamped, as the needle's own lag: a long frame may overshoot a little.
    speedometerAngleDisplay +=
        (speedometerAngle + tremblingAngle - speedometerAngleDisplay) * (dt * kNeedleFollowRate);
    if (auto* pivot = arrowPivotRef.Get())
        pivot->SetLocalEulerAngles({0.0f, 0.0f, speedometerAngleDisplay});
    // This clock advances only in frames that reach this point, so after a pause the sway goes on
    // from where it stopped.
    tremblingTime += dt;
    // Added once a frame, so the needle sways slowly around its target.
    tremblingAngle += std::cos(tremblingTime * tremblingSpeed) * tremblingAmplitude;
}

// Runs once from Awake and again at each resize. The position is counted from the middle of the
// view: with a view 1280 high, a bar 100 high and a top inset of 40, y is 640 - 50 - 40 = 550.
void InGameView::PlaceTopBar() {
    auto* top = topRef.Get();
    auto* own = Widget();
    if (!top || !own) return;
    // Brings the anchored size up to date first, since the height read below depends on it.
    if (own->IsAnchored()) own->UpdateAnchors();
    engine::Vector3 p = top->transform()->localPosition();
    // At the top edge of the safe area: below the notch or cut-out.
    p.y = static_cast<float>(own->Height()) * 0.5f - static_cast<float>(top->Height()) * 0.5f -
          SafeInsets().top;
    top->transform()->SetLocalPosition(p);
}

// --- element animations

void InGameView::Slide(Element e, ui::Widget* w, bool visible, float shownX, float hiddenX) {
    // Killed before anything else: a hide still running would go on moving x and would switch the
    // widget off at its end, even after a new show.
    tweens[e].Kill();
    if (!w) return;
    engine::Transform* t = w->transform();
    // The x positions are given in widget widths. For a widget 200 wide with shownX 0 and hiddenX
    // 1, showing runs from 200 to 0 and hiding from 0 to 200. The start is set outright, so a
    // repeated show plays the whole slide again.
    const float width = static_cast<float>(w->Width());
    const float from = (visible ? hiddenX : shownX) * width;
    const float to = (visible ? shownX : hiddenX) * width;
    // Switched on before the slide so that it can be seen; the matching switch-off waits for the
    // end of the hide.
    if (visible) w->gameObject()->SetActive(true);
    engine::Vector3 p = t->localPosition();
    p.x = from;
    t->SetLocalPosition(p);
    engine::Ref<ui::Widget> ref(w);
    tweens[e] = tween::TweenModule::Tweens()
                    .To<float>([ref] { return ref ? ref->transform()->localPosition().x : 0.0f; },
                               [ref](float x) {
                                   if (!ref) return;
                                   engine::Vector3 q = ref->transform()->localPosition();
                                   q.x = x;
                                   ref->transform()->SetLocalPosition(q);
                               },
                               to, kSlideDuration)
                    .SetEase(visible ? tween::Ease::OutSine : tween::Ease::InSine)
                    .SetTarget(this)
                    .OnComplete([ref, visible] {
                        if (ref && !visible) ref->gameObject()->SetActive(false);
                    });
}

// A show starts from alpha 0 each time, while a hide starts from whatever alpha the widget has, so
// hiding in the middle of a fade-in causes no jump. With `eased` false the tween keeps its default
// easing.
void InGameView::Fade(Element e, ui::Widget* w, bool visible, bool eased) {
    tweens[e].Kill();
    if (!w) return;
    if (visible) {
        w->gameObject()->SetActive(true);
        w->SetAlpha(0.0f);
    }
    engine::Ref<ui::Widget> ref(w);
    tween::Tween fade = tween::TweenModule::Tweens()
                            .To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                                       [ref](float a) {
                                           if (ref) ref->SetAlpha(a);
                                       },
                                       visible ? 1.0f : 0.0f, kFadeDuration)
                            .SetTarget(this)
                            .OnComplete([ref, visible] {
                                if (ref && !visible) ref->gameObject()->SetActive(false);
                            });
    if (eased) fade.SetEase(visible ? tween::Ease::OutSine : tween::Ease::InSine);
    tweens[e] = fade;
}

void InGameView::ShowTrack(bool visible) {
    Fade(Track_, trackWidget.Get(), visible, true);
}

void InGameView::ShowCoins(bool visible) {
    Slide(Coins_, coinsRef.Get(), visible, 0.0f, 1.0f);
}

void InGameView::ShowPlace(bool visible) {
    Slide(Place_, placeRef.Get(), visible, 0.0f, -1.0f);
}

void InGameView::ShowSpeedometer(bool visible) {
    Slide(Speedometer_, speedometerRef.Get(), visible, 0.0f, 1.0f);
}

// Changes alpha at once and leaves the object active, so there is no tween to replace and SetSpeed
// can go on writing the number.
void InGameView::ShowDigitalSpeedometer(bool visible) {
    if (auto* w = digitalRef.Get()) w->SetAlpha(visible ? 1.0f : 0.0f);
}

void InGameView::ShowBoost(bool visible) {
    Slide(Boost_, boostRef.Get(), visible, 0.0f, 1.0f);
}

void InGameView::ShowDistance(bool visible) {
    Slide(Distance_, distanceRef ? distanceRef->Widget() : nullptr, visible, 0.0f, -1.0f);
}

void InGameView::ShowBonusReward(bool visible) {
    Fade(Reward_, rewardContainer.Get(), visible, false);
}

// Half a width either way puts the button just inside or just outside its zero line: for a width
// of 100, x runs from -50 to 50.
void InGameView::ShowRestartButton(bool visible) {
    auto* b = btnRestart.Get();
    Slide(Restart_, b ? b->Widget() : nullptr, visible, 0.5f, -0.5f);
    // The click is dropped as soon as hiding starts, so a button still sliding out no longer
    // reacts. On a repeated show the old connection goes first, which keeps one press from opening
    // the pause twice.
    restartClick = {};
    if (b && visible) restartClick = b->EventClick.Add([this](void*) { OpenPause(); });
}

void InGameView::ShowSettingButton(bool visible) {
    auto* b = btnSetting.Get();
    // A layout without a settings button ignores the switch.
    if (!b) return;
    Slide(Setting_, b->Widget(), visible, 0.5f, -0.5f);
    settingClick = {};
    if (visible) settingClick = b->EventClick.Add([this](void*) { OpenSettings(); });
}

// The settings button is not touched here; it has to be hidden by its own call.
void InGameView::HideAllElements() {
    ShowCoins(false);
    ShowPlace(false);
    ShowSpeedometer(false);
    ShowDigitalSpeedometer(false);
    ShowBoost(false);
    ShowDistance(false);
    ShowBonusReward(false);
    ShowRestartButton(false);
    ShowTrack(false);
}

// The panel is looked up at each press, so the view keeps no reference to it; a scene without one
// only gets a log line.
void InGameView::OpenPause() {
    if (auto* pause = engine::FindObjectOfType<IPauseView>(true))
        pause->Show();
    else
        engine::Log::Warning(
            "[InGameView] no pause panel in the scene; the restart button does nothing");
}

void InGameView::OpenSettings() {
    // The panel shows the native advert in its own slot.
    if (auto* panel = settingPanel.Get()) panel->Show();
}

// --- values

std::string InGameView::FormatCoins(int value) {
    return value <= 10 ? std::to_string(value) : NumberPatterns::ZeroCommaZero(value);
}

// The number and kind are kept, not just shown, because RefreshTrack needs them again after a
// language change.
void InGameView::SetTrack(int number, bool isBonusTrack) {
    trackNumber = number;
    trackIsBonus = isBonusTrack;
    trackSet = true;
    RefreshTrack();
}

void InGameView::RefreshTrack() {
    auto* label = trackNumRef.Get();
    // Until SetTrack has been called there is nothing to show, so an early language change leaves
    // the label alone.
    if (!label || !trackSet) return;
    const std::string word =
        textLoader ? textLoader->Get(trackIsBonus ? TextId::BonusTrackNumber : TextId::Track)
                   : std::string();
    // The format comes from the layout and can be checked only at run time. Argument 0 is the word
    // and 1 the number, so "{0} {1}" with 7 gives the word followed by 7. A broken format is
    // logged and replaced by that same plain form, so the exception does not leave the view.
    try {
        label->SetText(fmt::format(fmt::runtime(trackFormat), word, trackNumber));
    } catch (const fmt::format_error& error) {
        engine::Log::Error("[InGameView] track format \"{}\" is not a format: {}", trackFormat,
                           error.what());
        label->SetText(fmt::format("{0} {1}", word, trackNumber));
    }
}

// Sets the amount directly; SetCoinsTarget is the one that counts up or down to it.
void InGameView::SetCoins(int value) {
    coins.SetValue(static_cast<float>(value));
}

int InGameView::Coins() const {
    // The counter holds a float, so it is rounded to the nearest coin: 99.6 gives 100, where a
    // plain cast would give 99.
    return static_cast<int>(std::lround(coins.Value()));
}

void InGameView::SetCoinsTarget(int value) {
    coins.AnimateTo(static_cast<float>(value));
}

void InGameView::SetPlace(int place) {
    // An unchanged place returns here, so repeated reports cost no formatting or sprite change.
    if (place == placeNum) return;
    placeNum = place;
    if (auto* label = placeValueRef.Get()) label->SetText(fmt::format("第{0}名", place));
    if (placeIcons.empty()) return;
    // Places past the list share its last look; a place below 1 takes the first.
    const std::size_t index =
        static_cast<std::size_t>(std::clamp(place - 1, 0, static_cast<int>(placeIcons.size()) - 1));
    const IconItem& item = placeIcons[index];
    if (auto* icon = placeIconRef.Get()) icon->SetSpriteName(item.spriteName);
    if (auto* label = placeValueRef.Get()) label->SetColor(item.textColor);
}

void InGameView::SetSpeed(float kmPerHour) {
    speed = kmPerHour;
    // Set every frame, but the shown number changes far less often: formatted only then.
    const long long shown = std::lround(kmPerHour);
    auto* label = digitalValueRef.Get();
    // Speeds of 87.4 and 87.3 both round to 87, so the second writes nothing. The label's own text
    // is compared too, so the number is restored if something else has changed it.
    if (label && (shown != digitalSpeedShown || label->Text() != digitalSpeedText)) {
        digitalSpeedText = fmt::format("{}", shown);
        digitalSpeedShown = shown;
        label->SetText(digitalSpeedText);
    }
    // Maps the speed linearly onto the dial. With maxSpeed 200 and angles 120 and -120, 50 km/h
    // gives t = 0.25 and 0.75 * 120 - 0.25 * 120 = 60 degrees. A maxSpeed of 0 rests the needle at
    // lowerAngle, and speeds above maxSpeed run past upperAngle. Only the target is set here;
    // Update moves the needle.
    const float t = maxSpeed != 0.0f ? kmPerHour / maxSpeed : 0.0f;
    speedometerAngle = (1.0f - t) * lowerAngle + t * upperAngle;
}

void InGameView::SetBoost(int boost) {
    if (auto* label = boostValueRef.Get()) label->SetText(fmt::format("x{0}", boost));
}

void InGameView::SetDistance(float metres) {
    if (auto* d = distanceRef.Get()) d->SetValue(metres);
}

void InGameView::SetTotalDistance(float metres) {
    if (auto* d = distanceRef.Get()) d->SetTotalValue(metres);
}

void InGameView::SetBonusReward(int value) {
    // Unlike the coins, small rewards go through the number pattern as well.
    if (auto* label = rewardValueRef.Get()) label->SetText(NumberPatterns::ZeroCommaZero(value));
}

void InGameView::SetSounds(bool on) {
    if (auto* panel = settingPanel.Get()) panel->SetSounds(on);
}

void InGameView::SetVibro(bool on) {
    if (auto* panel = settingPanel.Get()) panel->SetVibro(on);
}

// Adds up local positions from the bar through its parents, up to and including this view, so the
// result is in the space of the view's parent. Scale and rotation on the way are not counted.
// During a slide the bar's momentary x is used; without a bar the result is a default vector.
engine::Vector3 InGameView::GetCashBarPosition() const {
    const ui::Widget* bar = coinsRef.Get();
    if (!bar) return {};
    engine::Vector3 p = bar->transform()->localPosition();
    p.x -= kCashBarIconOffset;
    const engine::Transform* own = transform();
    for (const engine::Transform* t = bar->transform()->parent(); t; t = t->parent()) {
        p += t->localPosition();
        if (t == own) break;
    }
    return p;
}

// --- layout

namespace {

// Reports a missing component and returns null, which then lands in the field; the build itself
// carries on.
template <typename T>
T* Need(engine::GameObject& go, const char* field, ui::ViewBuildContext& ctx) {
    T* c = go.GetComponent<T>();
    if (!c)
        ctx.Error(fmt::format("InGameView: '{}' names '{}', which lacks the component it needs",
                              field, go.name()));
    return c;
}

// A field of the view named in the layout, and how the named object fills it.
struct Field {
    const char* name;
    std::function<void(InGameView&, engine::GameObject&, ui::ViewBuildContext&)> bind;
};

// T is deduced from the member pointer, so the field's declared type decides which component is
// looked for. `name` is kept as a bare pointer and must outlive the binding, as the string
// literals in the table do.
template <typename T>
Field Bind(engine::Ref<T> InGameView::*field, const char* name) {
    return {name, [field, name](InGameView& v, engine::GameObject& go, ui::ViewBuildContext& ctx) {
                v.*field = Need<T>(go, name, ctx);
            }};
}

}  // namespace

// Has to run before a layout using these components is loaded. The two nested views are registered
// along with this one because its layout fields refer to them.
void InGameView::RegisterViewComponents() {
    SettingView::RegisterViewComponent();
    DistanceProgressView::RegisterViewComponent();
    ui::ViewLoader::Register(
        "InGameView",
        [](engine::GameObject& object, const nlohmann::json& fields,
           ui::ViewBuildContext& context) -> engine::Component* {
            auto* view = object.AddComponent<InGameView>();
            ui::ViewFieldReader r(fields, context, object.name() + " InGameView");
            // The member's present value is passed as the default, so a key left out of the layout
            // keeps the value set in the class.
            view->trackFormat = r.Value<std::string>("trackFormat", view->trackFormat);
            view->maxSpeed = r.Value<float>("maxSpeed", view->maxSpeed);
            view->lowerAngle = r.Value<float>("lowerAngle", view->lowerAngle);
            view->upperAngle = r.Value<float>("upperAngle", view->upperAngle);
            view->tremblingSpeed = r.Value<float>("tremblingSpeed", view->tremblingSpeed);
            view->tremblingAmplitude =
                r.Value<float>("tremblingAmplitude", view->tremblingAmplitude);
            // The order in the array is the order of places: the first entry is for place 1.
            // Entries that are not objects are skipped and take up no place, and a missing colour
            // keeps the item's default.
            if (auto it = fields.find("placeIcons"); it != fields.end() && it->is_array()) {
                for (const nlohmann::json& item : *it) {
                    if (!item.is_object()) continue;
                    ui::ViewFieldReader ir(item, context, "InGameView placeIcons");
                    IconItem icon;
                    icon.spriteName = ir.Value<std::string>("spriteName", "");
                    if (auto color = ir.ColorValue("textColor")) icon.textColor = *color;
                    view->placeIcons.push_back(std::move(icon));
                }
            }
            // One row for each field that names an object. The arrow's pivot has its own binding
            // because it takes the object's transform directly, with no component to look for.
            const std::vector<Field> table = {
                Bind(&InGameView::topRef, "topRef"),
                Bind(&InGameView::trackWidget, "trackWidget"),
                Bind(&InGameView::trackNumRef, "trackNumRef"),
                Bind(&InGameView::btnRestart, "btnRestart"),
                Bind(&InGameView::btnSetting, "btnSetting"),
                Bind(&InGameView::settingPanel, "settingPanel"),
                Bind(&InGameView::coinsRef, "coinsRef"),
                Bind(&InGameView::coinsValueRef, "coinsValueRef"),
                Bind(&InGameView::placeRef, "placeRef"),
                Bind(&InGameView::placeValueRef, "placeValueRef"),
                Bind(&InGameView::placeIconRef, "placeIconRef"),
                Bind(&InGameView::speedometerRef, "speedometerRef"),
                {"arrowPivotRef", [](InGameView& v, engine::GameObject& go,
                                     ui::ViewBuildContext&) { v.arrowPivotRef = go.transform(); }},
                Bind(&InGameView::digitalRef, "digitalRef"),
                Bind(&InGameView::digitalValueRef, "digitalValueRef"),
                Bind(&InGameView::boostRef, "boostRef"),
                Bind(&InGameView::boostValueRef, "boostValueRef"),
                Bind(&InGameView::distanceRef, "distanceRef"),
                Bind(&InGameView::rewardContainer, "rewardContainer"),
                Bind(&InGameView::rewardValueRef, "rewardValueRef"),
            };
            engine::Ref<InGameView> self(view);
            engine::GameObject* from = &object;
            // The names are copied out now, as the deferred step must not rely on the reader or
            // the JSON still being there. Fields absent from the layout are left out and stay
            // unset.
            std::vector<std::pair<std::string, std::string>> named;
            for (const Field& f : table)
                if (auto name = r.Get<std::string>(f.name)) named.emplace_back(f.name, *name);
            // Names are resolved later so that a field may refer to an object built after this
            // one. The context is captured by reference, so it must still exist when the deferred
            // step runs.
            context.Defer([self, from, &context, table, named] {
                if (!self) return;
                for (const auto& [field, name] : named) {
                    engine::Transform* t = context.Resolve(name, *from);
                    if (!t) {
                        context.Error(
                            fmt::format("InGameView: '{}' names no object '{}'", field, name));
                        // A name that leads nowhere is reported and costs only its own field; the
                        // others are still bound.
                        continue;
                    }
                    for (const Field& f : table)
                        if (field == f.name) f.bind(*self, *t->gameObject(), context);
                }
            });
            return view;
        });
}

}  // namespace fw
