/*
 * Finds the lobby's widgets by name in the layout, slides and fades them in and out, and turns
 * button presses into events for the controller. Awake has to run first: it resolves the
 * references, records the lock's resting height and builds the riding hint. Show then connects the
 * buttons and tutorial events, brings the bars in and starts the hint; Hide disconnects them and
 * switches the view off when its fade ends. Every tween is kept in a member and killed before its
 * successor starts, so opposite calls in quick succession do not fight over a widget. Parts the
 * layout lacks stay null and are skipped.
 */
#include "screens/lobby/lobby_view.h"

#include "contracts/feedback/i_taptic_selector.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/screens/i_resize_screen_handler.h"
#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_game.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/view_layout.h"
#include "screens/lobby/tutorial_view_upgrade.h"

#include <fmt/format.h>

namespace fw {

namespace {

using tween::Ease;

// Leaves t unclamped, so a curve value above 1 swings past `to`. With the needle's z going from
// 144 to -40, t = 0.5 gives 144 - 184 * 0.5 = 52 degrees.
engine::Vector3 Unclamped(engine::Vector3 from, engine::Vector3 to, float t) {
    return from + (to - from) * t;
}

// Moves an object's local x or y to `to` over `seconds`.
tween::Tween MoveAxis(engine::Transform* t, int axis, float to, float seconds, Ease ease,
                      std::function<void()> done = {}) {
    // A null transform gives an empty tween, and `done` is then not called.
    if (!t) return {};
    engine::Ref<engine::Transform> ref(t);
    auto tw = tween::TweenModule::Tweens()
                  .To<float>([ref, axis] { return ref ? ref->localPosition()[axis] : 0.0f; },
                             [ref, axis](float v) {
                                 if (!ref) return;
                                 // Re-reads the position on each step and replaces one coordinate,
                                 // so movement along the other axes is kept.
                                 engine::Vector3 p = ref->localPosition();
                                 p[axis] = v;
                                 ref->SetLocalPosition(p);
                             },
                             to, seconds)
                  .SetEase(ease);
    if (done) tw.OnComplete(std::move(done));
    return tw;
}

// Starts from the widget's current alpha, so a fade that replaces a half-finished one carries on
// without a jump. For a null widget there is no tween and `done` never runs.
tween::Tween Fade(ui::Widget* w, float to, float seconds, Ease ease,
                  std::function<void()> done = {}) {
    if (!w) return {};
    engine::Ref<ui::Widget> ref(w);
    auto tw = tween::TweenModule::Tweens()
                  .To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                             [ref](float a) {
                                 if (ref) ref->SetAlpha(a);
                             },
                             to, seconds)
                  .SetEase(ease);
    if (done) tw.OnComplete(std::move(done));
    return tw;
}

// Reads the x scale and writes it to all three axes, so the object has to be scaled uniformly.
// Starting from the current scale lets a shrink take over from an unfinished growth.
tween::Tween ScaleTo(engine::Transform* t, float to, float seconds, Ease ease) {
    if (!t) return {};
    engine::Ref<engine::Transform> ref(t);
    return tween::TweenModule::Tweens()
        .To<float>([ref] { return ref ? ref->localScale().x : 0.0f; },
                   [ref](float s) {
                       if (ref) ref->SetLocalScale({s, s, s});
                   },
                   to, seconds)
        .SetEase(ease);
}

// Sets y at once and keeps x and z; used for start positions and for resizing, where no slide is
// wanted.
void PlaceY(engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, y, p.z});
}

// Accepts null, so callers can switch parts that a layout may not have without checking them
// first.
void Switch(engine::Component* c, bool value) {
    if (c) c->gameObject()->SetActive(value);
}

void Switch(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

// Asks Contains before Find, so a name missing from the layout becomes a null reference and does
// not reach Find.
template <typename T>
T* Optional(const ui::ViewLayout& layout, std::string_view name) {
    return layout.Contains(name) ? layout.Find<T>(name) : nullptr;
}

engine::GameObject* OptionalObject(const ui::ViewLayout& layout, std::string_view name) {
    return layout.Contains(name) ? layout.FindObject(name) : nullptr;
}

engine::Transform* OptionalTransform(const ui::ViewLayout& layout, std::string_view name) {
    engine::GameObject* go = OptionalObject(layout, name);
    return go ? go->transform() : nullptr;
}

}  // namespace

// One event shared by all lobby views, created on first use. It is raised by the play button; the
// try-now button raises the per-view EventTryNow instead.
engine::Event<>& LobbyView::OnTryNow() {
    static engine::Event<> event;
    return event;
}

// Searches for the game on each call and keeps nothing, so callers have to check for null every
// time and fall back to built-in texts.
ITextLoader* LobbyView::Texts() const {
    auto* game = engine::FindObjectOfType<IGame>();
    return game ? game->TextLoader() : nullptr;
}

// Keeps the dictionary once found and searches again while the reference is empty, so one that
// appears after Awake is still picked up. The result can be null.
IBicyclesDictionary* LobbyView::Dictionary() {
    if (!bicyclesDictionary) bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    return bicyclesDictionary.Get();
}

// Resolves everything the other methods use. Without a ViewLayout the references keep the values
// they had, and the steps after the lookup still run.
void LobbyView::Awake() {
    UIElement::Awake();
    if (const auto* layout = GetComponent<ui::ViewLayout>()) {
        const ui::ViewLayout& l = *layout;
        topRef = Optional<ui::Widget>(l, "Top");
        bottomRef = Optional<ui::Widget>(l, "Bottom");
        btnScrollLeft = Optional<UIButtonTrigger>(l, "btnScrollLeft");
        btnScrollRight = Optional<UIButtonTrigger>(l, "btnScrollRight");
        btnPlayRef = Optional<UIButtonTrigger>(l, "btnPlay");
        btnShop = Optional<UIButtonTrigger>(l, "btnShop");
        btnTryNowRef = Optional<UIButtonTrigger>(l, "btnTryNow");
        btnExchangeRef = Optional<UIButtonTrigger>(l, "btnExchange");
        btnRVUnlockRef = Optional<UIButtonTrigger>(l, "btnRVUnlock");
        ButtonsNotifier = OptionalObject(l, "ButtonsNotifier");
        lblTryNowRef = Optional<ui::Label>(l, "lblTryNow");
        lblRVUnlockRef = Optional<ui::Label>(l, "lblRVUnlock");
        lockLabelRef = Optional<ui::Label>(l, "lockLabel");
        tryNowContainerRef = Optional<ui::Widget>(l, "TryNowContainer");
        tutorialContainerRef = Optional<ui::Widget>(l, "TutorialContainer");
        exchangeContainerRef = OptionalObject(l, "ExchangeContainer");
        rvUnlockContainerRef = OptionalObject(l, "RVUnlockContainer");
        lockContainerRef = Optional<ui::Widget>(l, "LockContainer");
        upgradePanelRef = Optional<UpgradePanelView>(l, "UpgradePanel");
        speedometerArrowRef = OptionalTransform(l, "SpeedometerArrow");
        handRef = OptionalTransform(l, "Hand");
        waveRef = Optional<ui::Widget>(l, "Wave");
        if (engine::GameObject* toggle = OptionalObject(l, "TapticToggle"))
            tapticSelector = toggle->GetComponent<ITapticSelector>();
        // Entries already present are kept. Otherwise two are added, one for each TutorialKind,
        // even if some of their parts are missing.
        if (tutorials.empty()) {
            // The layout names each tutorial frame's parts after its kind's number.
            for (int kind = 0; kind < 2; ++kind) {
                // The number in the names is the enum value: kind 1, TutorialAndUpgrades, takes
                // TutorialText1, TutorialFrame1 and so on.
                TutorialSettings s;
                s.kind = static_cast<TutorialKind>(kind);
                s.textRef = Optional<ui::Label>(l, fmt::format("TutorialText{}", kind));
                s.frameRef = OptionalObject(l, fmt::format("TutorialFrame{}", kind));
                s.backgroundRef = OptionalObject(l, fmt::format("TutorialBg{}", kind));
                s.extraBgRef = OptionalObject(l, fmt::format("TutorialExtraBg{}", kind));
                // The anchor object serves just as a position marker. Without one the offset stays
                // at 0, 0.
                if (auto* anchor = OptionalTransform(l, fmt::format("TutorialOffset{}", kind))) {
                    const engine::Vector3 p = anchor->localPosition();
                    s.offset = {p.x, p.y};
                }
                tutorials.push_back(s);
            }
        }
    }
    // Has to be read before ShowLock first moves the badge, because all lock animations are
    // measured from this height.
    if (lockContainerRef) lockYPosition = lockContainerRef->transform()->localPosition().y;
    if (auto* resize = engine::FindObjectOfType<IResizeScreenHandler>())
        resizeConnection = resize->OnResize([this](engine::Vector2 size, float scale) {
            ResizeScreenHandler_Resized(size, scale);
        });
    // Arrow() stores the 1 on the first press of either arrow, so the red dot stays hidden in
    // later sessions too.
    if (engine::PlayerPrefs::GetInt(keyButtonsNotifier, 0) == 1)
        Switch(ButtonsNotifier.Get(), false);
    BuildHint();
}

// Cuts every route back into this view: connections, button handlers and tweens. The helpers above
// create tweens without naming this view as their owner, so each handle is killed by itself; the
// alpha tween's completion captures `this` and must not outlive it.
void LobbyView::OnDestroy() {
    resizeConnection.Disconnect();
    upgradeTutorialShow.Disconnect();
    upgradeTutorialHide.Disconnect();
    DetachButtons();
    tween::TweenModule::Tweens().Kill(this);
    for (tween::Tween* t : {&topTween, &bottomTween, &alphaTween, &tryNowScaleTween,
                            &tryNowAlphaTween, &tutorialAlphaTween, &lockPositionTween,
                            &lockAlphaTween, &leftArrowTween, &rightArrowTween})
        t->Kill();
}

// Clears the sequence first so that building it again would not double the steps. With the default
// durations one pass lasts 0.5 + 0.5 + 0.25 + 0.5 = 1.75 s. The steps read the rotations and
// curves from the members while running.
void LobbyView::BuildHint() {
    tm.Clear();
    // (a) the hand presses down, (b) the wave spreads and the needle swings up, (c) all of it
    // goes back, (d) a breath.
    tm.Add(speedUpDuration, [this](float p) {
        if (handRef && !isHandHidden)
            handRef->SetLocalEulerAngles(
                Unclamped(fromRotation, toRotation, rotationCurve.Evaluate(p)));
    });
    tm.Add(speedUpDuration, [this](float p) {
        // One curve value drives the wave's size, its alpha and the needle, which keeps them in
        // step: at 0.5 the wave is half size and half opaque while the needle stands at 52
        // degrees.
        const float w = waveCurve.Evaluate(p);
        if (waveRef && !isHandHidden) {
            waveRef->transform()->SetLocalScale({w, w, w});
            waveRef->SetAlpha(w);
        }
        // Not tied to isHandHidden: the needle keeps swinging while the upgrade tutorial hides the
        // hand and the wave.
        if (speedometerArrowRef)
            speedometerArrowRef->SetLocalEulerAngles(
                Unclamped(speedFromRotation, speedToRotation, w));
    });
    // Runs the same movements backwards by swapping the rotation ends and using 1 - r for the
    // wave. At r = 0.25 the wave is at 0.75 and the needle at -40 + 184 * 0.25 = 6 degrees.
    tm.Add(speedDownDuration, [this](float p) {
        const float r = rotationCurve.Evaluate(p);
        if (handRef && !isHandHidden)
            handRef->SetLocalEulerAngles(Unclamped(toRotation, fromRotation, r));
        if (waveRef && !isHandHidden) {
            const float w = 1.0f - r;
            waveRef->transform()->SetLocalScale({w, w, w});
            waveRef->SetAlpha(w);
        }
        if (speedometerArrowRef)
            speedometerArrowRef->SetLocalEulerAngles(
                Unclamped(speedToRotation, speedFromRotation, r));
    });
    // A step without a callback, so it holds the pose for half a second.
    tm.Add(0.5f, nullptr);
}

void LobbyView::Update() {
    const float dt = engine::Time::deltaTime();
    time += dt;
    // The hint is stepped from here by frame time; Show starts the sequence and Hide stops it.
    tm.Advance(dt);
}

// The flag makes repeated calls harmless: a second Show without a Hide between them would
// otherwise add each handler twice, and one press would count double.
void LobbyView::AttachButtons() {
    if (isHasHandlers) return;
    isHasHandlers = true;
    if (btnScrollLeft) btnScrollLeft->EventClick.Add(this, &LobbyView::ScrollLeft_Click);
    if (btnScrollRight) btnScrollRight->EventClick.Add(this, &LobbyView::ScrollRight_Click);
    if (btnTryNowRef) btnTryNowRef->EventClick.Add(this, &LobbyView::TryNow_Click);
    if (btnShop) btnShop->EventClick.Add(this, &LobbyView::Shop_Click);
    if (btnRVUnlockRef) btnRVUnlockRef->EventClick.Add(this, &LobbyView::RVUnlock_Click);
    if (btnExchangeRef) btnExchangeRef->EventClick.Add(this, &LobbyView::Exchange_Click);
    // Play reacts when the finger goes down, while the other buttons wait for a full click.
    if (btnPlayRef) btnPlayRef->EventDown.Add(this, &LobbyView::Play_Down);
}

// Must mirror AttachButtons entry by entry, including EventDown for play. Hide and OnDestroy both
// call it, and the flag turns the second call into a no-op.
void LobbyView::DetachButtons() {
    if (!isHasHandlers) return;
    isHasHandlers = false;
    if (btnScrollLeft) btnScrollLeft->EventClick.Remove(this, &LobbyView::ScrollLeft_Click);
    if (btnScrollRight) btnScrollRight->EventClick.Remove(this, &LobbyView::ScrollRight_Click);
    if (btnTryNowRef) btnTryNowRef->EventClick.Remove(this, &LobbyView::TryNow_Click);
    if (btnShop) btnShop->EventClick.Remove(this, &LobbyView::Shop_Click);
    if (btnRVUnlockRef) btnRVUnlockRef->EventClick.Remove(this, &LobbyView::RVUnlock_Click);
    if (btnExchangeRef) btnExchangeRef->EventClick.Remove(this, &LobbyView::Exchange_Click);
    if (btnPlayRef) btnPlayRef->EventDown.Remove(this, &LobbyView::Play_Down);
}

// This view's own listeners are told first, then those of the shared event.
void LobbyView::Play_Down(void*) {
    EventPlay.Invoke(this);
    OnTryNow().Invoke(this);
}

// Shared by both arrows. The preference is written and the dot hidden before the event goes out,
// whatever the controller does with the scroll.
void LobbyView::Arrow(engine::Event<>& scroll) {
    engine::PlayerPrefs::SetInt(keyButtonsNotifier, 1);
    Switch(ButtonsNotifier.Get(), false);
    scroll.Invoke(this);
}

// Empties the member before calling, so the callback runs once and may itself set a new one
// through OnComplete without having it erased. The explicit null is needed because a moved-from
// std::function has an unspecified state.
void LobbyView::RunCompleteCallback() {
    auto callback = std::move(completeCallback);
    completeCallback = nullptr;
    if (callback) callback();
}

// Drops the old tutorial connections before making new ones, so calling Show twice does not
// subscribe twice.
void LobbyView::Show() {
    upgradeTutorialShow.Disconnect();
    upgradeTutorialHide.Disconnect();
    upgradeTutorialShow =
        TutorialView_Upgrade::OnShow().Add(this, &LobbyView::TutorialView_Upgrade_OnShow);
    upgradeTutorialHide =
        TutorialView_Upgrade::OnHide().Add(this, &LobbyView::TutorialView_Upgrade_OnHide);
    AttachButtons();
    SetActive(true);
    SetAlpha(0.0f);
    const float h = static_cast<float>(Height());
    // The bars come to rest inside the safe area, off the notch and the home indicator.
    const ScreenSafeInsets safe = SafeInsets();
    // Positions are measured from the view's centre. With a view height of 1920 and a bar height
    // of 300, the bar starts just out of sight at -960 - 150 = -1110 and rests at 150 - 960 - 20 =
    // -830, raised by the bottom inset.
    if (auto* bottom = bottomRef.Get()) {
        const float b = static_cast<float>(bottom->Height());
        PlaceY(bottom->transform(), -h / 2.0f - b / 2.0f);
        bottomTween.Kill();
        bottomTween =
            MoveAxis(bottom->transform(), 1, b / 2.0f - h / 2.0f - kBottomMargin + safe.bottom,
                     kSlideDuration, Ease::OutCubic);
    }
    // The mirror image at the top: with height 1920 and a bar of 200 it starts at 100 + 960 = 1060
    // and rests at 960 - 100 + 10 = 870, lowered by the top inset.
    if (auto* top = topRef.Get()) {
        const float t = static_cast<float>(top->Height());
        PlaceY(top->transform(), t / 2.0f + h / 2.0f);
        topTween.Kill();
        topTween = MoveAxis(top->transform(), 1, h / 2.0f - t / 2.0f + kTopOvershoot - safe.top,
                            kSlideDuration, Ease::OutCubic);
    }
    // The old fade has to go first: one left from Hide would end by switching off the view that is
    // now being shown. The fade lasts as long as the slides, so its end stands for the end of the
    // whole show.
    alphaTween.Kill();
    alphaTween =
        Fade(Widget(), 1.0f, kSlideDuration, Ease::OutSine, [this] { RunCompleteCallback(); });
    time = 0.0f;
    tm.Start();
}

// Buttons are disconnected at once, so presses during the half-second fade do nothing. The bars
// leave from wherever they are, which lets Hide interrupt an unfinished Show.
void LobbyView::Hide() {
    upgradeTutorialShow.Disconnect();
    upgradeTutorialHide.Disconnect();
    DetachButtons();
    tm.Stop();
    const float h = static_cast<float>(Height());
    if (auto* bottom = bottomRef.Get()) {
        bottomTween.Kill();
        bottomTween = MoveAxis(bottom->transform(), 1,
                               -h / 2.0f - static_cast<float>(bottom->Height()) / 2.0f,
                               kSlideDuration, Ease::OutCubic);
    }
    if (auto* top = topRef.Get()) {
        topTween.Kill();
        topTween =
            MoveAxis(top->transform(), 1, static_cast<float>(top->Height()) / 2.0f + h / 2.0f,
                     kSlideDuration, Ease::OutCubic);
    }
    alphaTween.Kill();
    alphaTween = Fade(Widget(), 0.0f, kSlideDuration, Ease::OutCubic, [this] {
        // Deactivates before running the callback; in the other order, a callback that calls Show
        // again would have its view switched off right after.
        SetActive(false);
        RunCompleteCallback();
    });
}

// Ignores the size it is given and reads Height() and the insets afresh, then places the bars
// without a slide. If the height grows from 1920 to 2340, a 300 high bottom bar goes to 150 - 1170
// - 20 = -1040 plus the inset.
void LobbyView::ResizeScreenHandler_Resized(engine::Vector2, float) {
    const float h = static_cast<float>(Height());
    const ScreenSafeInsets safe = SafeInsets();
    if (auto* top = topRef.Get())
        PlaceY(top->transform(), h / 2.0f - static_cast<float>(top->Height()) / 2.0f - safe.top);
    if (auto* bottom = bottomRef.Get())
        PlaceY(bottom->transform(), static_cast<float>(bottom->Height()) / 2.0f - h / 2.0f -
                                        kBottomMargin + safe.bottom);
}

// An arrow's shown position is local x = 0. Hidden, the left one moves by half its width to the
// left and the right one to the right: a width of 120 gives -60 and 60.
void LobbyView::ShowScrollButtons(bool aValue) {
    UIButtonTrigger* arrows[] = {btnScrollLeft.Get(), btnScrollRight.Get()};
    tween::Tween* tweens[] = {&leftArrowTween, &rightArrowTween};
    for (int i = 0; i < 2; ++i) {
        UIButtonTrigger* arrow = arrows[i];
        if (!arrow) continue;
        tweens[i]->Kill();
        engine::Transform* t = arrow->transform();
        if (aValue) {
            // Switched on before moving so the slide in is visible; on the way out it is switched
            // off after the slide.
            arrow->gameObject()->SetActive(true);
            *tweens[i] = MoveAxis(t, 0, 0.0f, kArrowDuration, Ease::OutSine);
        } else {
            // Without a widget the width counts as 0: the arrow stays in place and is switched off
            // after the same delay.
            const float w = arrow->Widget() ? static_cast<float>(arrow->Widget()->Width()) : 0.0f;
            engine::Ref<engine::GameObject> go(arrow->gameObject());
            *tweens[i] =
                MoveAxis(t, 0, i == 0 ? -w / 2.0f : w / 2.0f, kArrowDuration, Ease::InSine, [go] {
                    if (go) go->SetActive(false);
                });
        }
    }
}

void LobbyView::ShowShop(bool aVisible) {
    Switch(btnShop.Get(), aVisible);
}

void LobbyView::ShowExchangeButton(bool aVisible) {
    Switch(exchangeContainerRef.Get(), aVisible);
}

// The label is refreshed only when the button is being shown. Without a dictionary the count of
// watched adverts is taken as 0.
void LobbyView::ShowRVUnlockButton(const BicycleUnlock& bicycleUnlock, bool aVisible) {
    Switch(rvUnlockContainerRef.Get(), aVisible);
    if (!aVisible || !lblRVUnlockRef) return;
    auto* dictionary = Dictionary();
    const int watched = dictionary ? dictionary->GetUnlockRVTime(bicycleUnlock) : 0;
    // {0} is the number watched and {1} the number needed, so 1 of 3 reads 解锁1/3. A localized text
    // replaces this default and must fit the same two arguments, since fmt checks a runtime format
    // when it is used and throws on a bad one.
    std::string format = "解锁{0}/{1}";
    if (auto* texts = Texts(); texts && texts->HasKey("LobbyRVUnlockFormat"))
        format = texts->GetByKey("LobbyRVUnlockFormat");
    lblRVUnlockRef->SetText(fmt::format(fmt::runtime(format), watched, bicycleUnlock.needRVTime));
}

// Showing always replays from zero size and zero alpha, even if the button is already up. Hiding
// starts from the current state.
void LobbyView::ShowTryNowButton(bool aVisible) {
    auto* container = tryNowContainerRef.Get();
    if (!container) return;
    engine::Transform* t = container->transform();
    tryNowAlphaTween.Kill();
    tryNowScaleTween.Kill();
    if (aVisible) {
        if (lblTryNowRef)
            if (auto* texts = Texts()) lblTryNowRef->SetText(texts->Get(TextId::TryNow));
        container->gameObject()->SetActive(true);
        container->SetAlpha(0.0f);
        t->SetLocalScale({0.0f, 0.0f, 0.0f});
        tryNowAlphaTween = Fade(container, 1.0f, kTryNowDuration, Ease::OutSine);
        // OutBack grows slightly past full size before settling at 1, which gives the button its
        // pop.
        tryNowScaleTween = ScaleTo(t, 1.0f, kTryNowDuration, Ease::OutBack);
    } else {
        // An inactive container has nothing to fade, so repeated hides end here.
        if (!container->gameObject()->activeSelf()) return;
        engine::Ref<engine::GameObject> go(container->gameObject());
        tryNowAlphaTween = Fade(container, 0.0f, kTryNowDuration, Ease::InSine, [go] {
            if (go) go->SetActive(false);
        });
        tryNowScaleTween = ScaleTo(t, 0.0f, kTryNowDuration, Ease::InSine);
    }
}

// Rises into place from 20 units below and sinks 40 units when hidden: with lockYPosition 300 it
// goes 280 to 300, then to 260. Both targets come from the stored height, not the current one, so
// interrupted animations do not make the badge drift.
void LobbyView::ShowLock(bool aVisible) {
    auto* lock = lockContainerRef.Get();
    if (!lock) return;
    engine::Transform* t = lock->transform();
    lockPositionTween.Kill();
    lockAlphaTween.Kill();
    if (aVisible) {
        lock->gameObject()->SetActive(true);
        PlaceY(t, lockYPosition - 20.0f);
        lock->SetAlpha(0.0f);
        lockPositionTween = MoveAxis(t, 1, lockYPosition, kLockDuration, Ease::OutSine);
        lockAlphaTween = Fade(lock, 1.0f, kLockDuration, Ease::OutSine);
    } else {
        if (!lock->gameObject()->activeSelf()) return;
        engine::Ref<engine::GameObject> go(lock->gameObject());
        lockPositionTween = MoveAxis(t, 1, lockYPosition - 40.0f, kLockDuration, Ease::InSine);
        lockAlphaTween = Fade(lock, 0.0f, kLockDuration, Ease::InSine, [go] {
            if (go) go->SetActive(false);
        });
    }
}

// Unlike the lock and the try-now button, the alpha is not reset when showing, so a fade-in that
// interrupts a fade-out continues from the alpha reached.
void LobbyView::ShowTutorial(bool aVisible) {
    auto* container = tutorialContainerRef.Get();
    if (!container) return;
    tutorialAlphaTween.Kill();
    if (aVisible) {
        container->gameObject()->SetActive(true);
        tutorialAlphaTween = Fade(container, 1.0f, 0.3f, Ease::OutSine);
    } else {
        if (!container->gameObject()->activeSelf()) return;
        engine::Ref<engine::GameObject> go(container->gameObject());
        tutorialAlphaTween = Fade(container, 0.0f, 0.15f, Ease::InSine, [go] {
            if (go) go->SetActive(false);
        });
    }
}

// Writes the condition for the bicycle's lock. An unlock type outside the three cases leaves the
// text empty, which clears the label.
void LobbyView::SetLockValue(const BicycleUnlock& bicycleUnlock) {
    if (!lockLabelRef) return;
    auto* texts = Texts();
    // Uses the fallback both when there is no text loader and when its table lacks the key.
    auto text = [texts](const char* key, const char* fallback) {
        return texts && texts->HasKey(key) ? texts->GetByKey(key) : std::string(fallback);
    };
    std::string value;
    switch (bicycleUnlock.bicycleUnlockType) {
        case BicycleUnlockType::RVUnlock: {
            auto* dictionary = Dictionary();
            const int watched = dictionary ? dictionary->GetUnlockRVTime(bicycleUnlock) : 0;
            // Shows how many adverts are left, whereas the unlock button shows how many were
            // watched: with 5 needed and 2 watched this says 3.
            value = fmt::format(fmt::runtime(text("LockAdsFormat", "观看{0}次广告解锁")),
                                bicycleUnlock.needRVTime - watched);
            break;
        }
        case BicycleUnlockType::ExchangeUnlock:
            value = text("LockCode", "通过兑换码解锁");
            break;
        case BicycleUnlockType::LevelUnlock: {
            // With the default format, the word Track and level 12 this gives "Track 12". A
            // localized format may swap the order of {0} and {1}.
            const std::string format =
                texts && texts->HasKey(lockFormatKey) ? texts->GetByKey(lockFormatKey) : lockFormat;
            const std::string track = texts ? texts->Get(TextId::Track) : std::string("Track");
            value = fmt::format(fmt::runtime(format), track, bicycleUnlock.TrackToUnlock);
            break;
        }
    }
    lockLabelRef->SetText(value);
}

// Switches on the parts of the matching entry and off those of the others, so one frame shows at a
// time.
void LobbyView::SetTutorial(TutorialKind aKind) {
    auto* texts = Texts();
    for (TutorialSettings& s : tutorials) {
        const bool on = s.kind == aKind;
        if (on && s.textRef && texts) s.textRef->SetText(texts->Get(TextId::Tutorial));
        Switch(s.frameRef.Get(), on);
        Switch(s.backgroundRef.Get(), on);
        Switch(s.extraBgRef.Get(), on);
        // Both kinds share one container, so it is moved to the chosen kind's offset; z is kept.
        if (on && tutorialContainerRef) {
            engine::Transform* t = tutorialContainerRef->transform();
            const engine::Vector3 p = t->localPosition();
            t->SetLocalPosition({s.offset.x, s.offset.y, p.z});
        }
    }
    const bool upgrades = aKind == TutorialKind::TutorialAndUpgrades;
    Switch(upgradePanelRef.Get(), upgrades);
    // Called after the panel has been switched on, and on every call with this kind, not just when
    // the kind changes.
    if (upgrades && upgradePanelRef) upgradePanelRef->OnShowView();
}

// Clears the flag along with switching the objects on, because the hint steps skip the hand and
// the wave while it is set. The sequence is not restarted, so they rejoin it at its current step.
void LobbyView::ShowHandTutorial() {
    isHandHidden = false;
    if (handRef) handRef->gameObject()->SetActive(true);
    Switch(waveRef.Get(), true);
}

// Called when the upgrade tutorial appears. The flag stops the steps from moving the hand and the
// wave, but the sequence itself runs on.
void LobbyView::HideHandTutorial() {
    isHandHidden = true;
    if (handRef) handRef->gameObject()->SetActive(false);
    Switch(waveRef.Get(), false);
}

}  // namespace fw
