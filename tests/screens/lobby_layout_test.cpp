// The lobby with the in-game display over it, as the game composes them: no two touch targets
// overlap and everything a player reads or touches stays inside the safe area, on every screen
// shape and in every language; each panel shows the native advert in its own slot; the lobby's
// vibration toggle switches the profile through its real buttons.
#include "contracts/game/language_id.h"
#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_user_config.h"
#include "liveops/ads/kx_ads_manager.h"
#include "liveops/ads/origin_ads_rect.h"
#include "liveops/ads/pause_view.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/in_game/setting_view.h"
#include "screens/lobby/lobby_controller.h"
#include "shell/profile/user_config.h"
#include "testkit/startup_fixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fw {
namespace {

struct Shape {
    const char* name;
    int width, height;  // pixels
};
// 9:16, 9:21 and a tablet's 3:4.
constexpr Shape kShapes[] = {{"9:16", 828, 1472}, {"9:21", 828, 1932}, {"3:4", 1536, 2048}};
// A phone's notch and home indicator at two pixels a point (44 and 34 points).
constexpr engine::SafeAreaInsets kPhone{0.0f, 88.0f, 0.0f, 68.0f};

// The rectangle is a copy taken when the target was collected, so it goes stale as soon as the
// screen, the language or the shown panel changes. The name serves the lookups and the failure
// messages.
struct Target {
    std::string name;
    engine::Rect rect;  // UI units, root space
};

// Takes the smallest upright box around the four corners, so neither their order nor a rotation
// matters. Corners (10, 5), (10, 25), (50, 25) and (50, 5) give x 10, y 5, width 40, height 20.
engine::Rect RootRect(const ui::Widget& w) {
    const auto c = w.RootCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A widget faded to an alpha of 0.01 or less counts as hidden even while its object is active.
bool Visible(const ui::Widget& w) {
    return w.gameObject()->activeInHierarchy() && w.enabled() && w.FinalAlpha() > 0.01f;
}

// What a finger can press (buttons) or the eye must read (labels with text) below `root`.
void Collect(engine::Transform* t, std::vector<Target>& buttons, std::vector<Target>& labels) {
    // An inactive object hides everything below it, so the whole branch is left out.
    if (!t->gameObject()->activeSelf()) return;
    // Only this object is passed over when it has no visible widget; its children are still
    // visited further down.
    if (auto* w = t->gameObject()->GetComponent<ui::Widget>(); w && Visible(*w)) {
        const bool button = t->gameObject()->GetComponent<ui::Button>() ||
                            t->gameObject()->GetComponent<UIButtonTrigger>();
        // One entry per object, even if it carries both button components; two entries with the
        // same rectangle would be reported as overlapping each other. A label that is also a
        // button goes into both lists.
        if (button) buttons.push_back({t->gameObject()->name(), RootRect(*w)});
        if (auto* label = dynamic_cast<ui::Label*>(w); label && !label->Text().empty())
            labels.push_back({t->gameObject()->name(), RootRect(*w)});
    }
    for (engine::Transform* child : t->children()) Collect(child, buttons, labels);
}

// The boxes must share more than half a unit on both axes. With a ending at x 100, b starting at
// 99.6 is still apart, while b starting at 99 overlaps if the y ranges do too.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Edges that only touch are no overlap.
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f &&
           b.y < a.yMax() - 0.5f;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.y >= outer.y - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

// Uses the game's own menu with the real in-game display, since the layout under test is made of
// both screens together. Each test gets a fresh boot with the lobby fully shown and no display
// slide still running.
class LobbyLayoutTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        sdk = &app->Module<sdk::PublisherSdk>();
        sdk::SdkConfig config = sdk::SdkConfig::Defaults();
        config.channel = "vivo";
        // Channel and advert mode are set before the boot, so the screens find them in place when
        // they are first built.
        sdk->SetConfig(config);
        sdk->SetAds(sdk::AdsMode::Watch);
        // Level 3: the arrows, the shop and the upgrade row are all there.
        app->prefs().SetInt(UserConfig::keyFinishedLevelId, 2);
        BootMainScene();
        ASSERT_NE(GetMenu(), nullptr);
        lobby = GetMenu()->GetController<LobbyController>();
        hud = GetMenu()->GetController<InGameController>();
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(hud, nullptr);
        for (int i = 0; i < 600 && !(lobby->GetView()->gameObject()->activeSelf() &&
                                     lobby->GetView()->Alpha() >= 1.0f);
             ++i)
            Frames(1);
        // The loop above also ends when its 600 frames run out, and this check tells that case
        // from a lobby that has shown.
        ASSERT_GE(lobby->GetView()->Alpha(), 1.0f) << "the lobby never finished showing";
        Frames(40);  // the in-game display's slides end too
        // Looked up after the boot because the root comes with the scene.
        root = engine::FindObjectOfType<ui::UIRoot>();
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override {
        // The insets belong to the static Screen and not to the scene, so a notch left here would
        // shift the layout of the next test.
        engine::Screen::SetSafeAreaInsets({});
        StartupTest::TearDown();
    }

    // Switches the running game to another shape without a new boot. The new size goes through the
    // input queue and gets a frame of its own before the insets, which are pixels of that new
    // size, are set.
    void SetScreen(const Shape& shape, const engine::SafeAreaInsets& insets) {
        engine::InputEvent e{engine::InputEvent::Type::Resize};
        e.width = shape.width;
        e.height = shape.height;
        face->Queue(e);
        Frames(1);
        engine::Screen::SetSafeAreaInsets(insets);
        // The resize handler hears the change at the end of the next frame; anchors follow.
        Frames(3);
    }

    // Both screens are added to the same lists, so a lobby button is also compared with the
    // buttons of the display over it. The lists are appended to and never cleared here.
    void CollectShown(std::vector<Target>& buttons, std::vector<Target>& labels) {
        Collect(lobby->GetView()->transform(), buttons, labels);
        Collect(hud->GetView()->transform(), buttons, labels);
    }

    // Every pair of touch targets apart, and every target and label inside the safe area.
    void ExpectLaidOut(const std::string& where) {
        // Collected anew on every call, because the rectangles move with shape, insets and
        // language.
        std::vector<Target> buttons, labels;
        CollectShown(buttons, labels);
        // Without these four names the checks below could pass on an empty or half-built screen,
        // as no buttons means no overlapping pairs.
        for (const char* name : {"btnShop", "SettingButton", "btnVibroOn", "btnPlay"})
            ASSERT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                                    [name](const Target& t) { return t.name == name; }))
                << where << ": " << name << " is not shown";
        const engine::Rect safe = root->SafeRect();
        // Starting j at i + 1 compares each pair once and no button with itself; four buttons make
        // six pairs. The checks do not stop at the first failure, so one run lists all the clashes
        // of a layout.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i].rect, buttons[j].rect))
                    << where << ": " << buttons[i].name << " (y " << buttons[i].rect.y << " to "
                    << buttons[i].rect.yMax() << ") overlaps " << buttons[j].name << " (y "
                    << buttons[j].rect.y << " to " << buttons[j].rect.yMax() << ")";
        for (const auto* list : {&buttons, &labels})
            for (const Target& t : *list)
                EXPECT_TRUE(Inside(t.rect, safe))
                    << where << ": " << t.name << " at (" << t.rect.x << ", " << t.rect.y << ", "
                    << t.rect.width << " x " << t.rect.height << ") leaves the safe area";
    }

    // A hidden widget fails here under its own name, which is easier to trace than a tap that
    // later turns out to have had no effect.
    void Tap(ui::Widget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->gameObject()->activeInHierarchy()) << w->gameObject()->name();
        TapWidget(w);
    }

    // Searches depth first, the object itself before its children, and returns the first match.
    // Inactive objects are found too, which the tests use for closed panels and the hidden half of
    // a toggle. A matching object without a widget ends the search of its own branch with null.
    ui::Widget* Named(engine::Transform* under, const std::string& name) {
        if (under->gameObject()->name() == name)
            return under->gameObject()->GetComponent<ui::Widget>();
        for (engine::Transform* child : under->children())
            if (auto* w = Named(child, name)) return w;
        return nullptr;
    }

    // The native advert card and the rectangle of the panel window it must lie in.
    void ExpectNativeIn(const char* slotArea, ui::Widget* window, const std::string& where) {
        // The platform's state and the drawn card are checked separately, since an advert may
        // count as showing while its card hangs in another panel's slot.
        ASSERT_TRUE(sdk->Overlay().IsNativeShowing(OriginAdsRect::kPlace)) << where;
        ui::Widget* area = Named(window->transform(), slotArea);
        ASSERT_NE(area, nullptr) << where;
        // The search starts at the slot and not at the window, so a card placed elsewhere in the
        // panel is not accepted.
        ui::Widget* card = Named(area->transform(), "NativeAdvert");
        ASSERT_NE(card, nullptr) << where << ": the advert is not drawn in " << slotArea;
        EXPECT_TRUE(Visible(*card)) << where;
        EXPECT_TRUE(Inside(RootRect(*card), RootRect(*window))) << where;
    }

    // None of these is owned here: the module belongs to the app and the others to the booted
    // scene, so they are good only until TearDown.
    sdk::PublisherSdk* sdk = nullptr;
    LobbyController* lobby = nullptr;
    InGameController* hud = nullptr;
    ui::UIRoot* root = nullptr;
};

// Three shapes with and without insets make six layouts, and each is checked in every language,
// since longer words can widen a label past the edge.
TEST_F(LobbyLayoutTest, NoTwoTouchTargetsOverlapAndAllStaysSafeOnEveryShapeAndLanguage) {
    ITextLoader* texts = FindGame()->TextLoader();
    ASSERT_NE(texts, nullptr);
    for (const Shape& shape : kShapes)
        for (const engine::SafeAreaInsets& insets : {engine::SafeAreaInsets{}, kPhone}) {
            SetScreen(shape, insets);
            for (int language = 0; language < kLanguageCount; ++language) {
                texts->SetLanguage(static_cast<LanguageId>(language));
                // Gives the labels time to take the new text and size before their corners are
                // read.
                Frames(2);
                ExpectLaidOut(fmt::format(
                    "{} {}, {}", shape.name, insets.top > 0 ? "with a notch" : "without insets",
                    kLanguageIdNames.Name(static_cast<LanguageId>(language))));
                // A fatal check inside ExpectLaidOut leaves only that function, so the test has to
                // stop itself. The first bad combination is already reported in full, and the rest
                // would mostly repeat it.
                if (HasFailure()) return;
            }
        }
}

TEST_F(LobbyLayoutTest, TheRaceDisplayAndTheSettingsPanelStayInsideTheSafeArea) {
    // The tallest shape, 828 by 1932, with the notch and home indicator insets.
    SetScreen(kShapes[1], kPhone);
    InGameView* view = hud->GetView();
    Tap(view->btnSetting->Widget());
    Frames(2);
    ASSERT_TRUE(view->settingPanel->IsShowing());
    std::vector<Target> buttons, labels;
    Collect(view->settingPanel->transform(), buttons, labels);
    // Guards the loop below, which would pass without checking anything if the panel were empty.
    EXPECT_GE(buttons.size(), 6u);
    for (const auto* list : {&buttons, &labels})
        for (const Target& t : *list)
            EXPECT_TRUE(Inside(t.rect, root->SafeRect())) << t.name << " leaves the safe area";
    // The panel has to go before the play button under it can be tapped.
    Tap(view->settingPanel->btnClose->Widget());

    // Play: the place badge, the speedometer and the restart button of a race.
    Tap(lobby->GetView()->btnPlayRef->Widget());
    // Leaves time for the lobby to go and the race display to slide in, as a widget measured on
    // its way could still be outside.
    Frames(60);
    // Collect only appends, so the closed panel's old rectangles have to be dropped first.
    buttons.clear();
    labels.clear();
    Collect(view->transform(), buttons, labels);
    const engine::Rect safe = root->SafeRect();
    // A reference that is unset or a widget that is not visible is passed over; only what the race
    // display really shows must be inside.
    for (ui::Widget* w : {view->placeRef.Get(), view->speedometerRef.Get(),
                          view->btnRestart->Widget(), view->coinsRef.Get()})
        if (w && Visible(*w)) {
            EXPECT_TRUE(Inside(RootRect(*w), safe)) << w->gameObject()->name();
        }
    for (const Target& t : labels) EXPECT_TRUE(Inside(t.rect, safe)) << t.name;
}

TEST_F(LobbyLayoutTest, EachPanelShowsTheNativeAdvertInItsOwnSlotAndTakesItAlong) {
    InGameView* view = hud->GetView();
    // Found while the panel is still closed, which works because Named also looks through inactive
    // objects.
    ui::Widget* settingWindow = Named(view->settingPanel->transform(), "SettingWindow");
    ASSERT_NE(settingWindow, nullptr);
    Tap(view->btnSetting->Widget());
    ExpectNativeIn("SettingNativeArea", settingWindow, "settings panel");
    // A screen that hides (every result screen does as the lobby opens) leaves it be.
    KXAdsManager::instance->hideOriginAds();
    EXPECT_TRUE(sdk->Overlay().IsNativeShowing(OriginAdsRect::kPlace))
        << "another screen's hiding closed the settings panel's advert";
    Tap(view->settingPanel->btnClose->Widget());
    EXPECT_FALSE(sdk->Overlay().IsNativeShowing(OriginAdsRect::kPlace));

    PauseView* pause = PauseView::instance;
    ASSERT_NE(pause, nullptr);
    // Opened by a direct call and not by a tap, so the frames it needs are run by hand.
    pause->Show();
    Frames(2);
    ui::Widget* pauseWindow = Named(pause->transform(), "Window");
    ASSERT_NE(pauseWindow, nullptr);
    ExpectNativeIn("NativeArea", pauseWindow, "pause panel");
    pause->Close();
    Frames(1);
    // The advert must leave with the panel, or it would stay over whatever is shown next.
    EXPECT_FALSE(sdk->Overlay().IsNativeShowing(OriginAdsRect::kPlace));
}

TEST_F(LobbyLayoutTest, TheVibrationToggleSwitchesTheProfileAndFollowsTheSettingsPanel) {
    auto* profile = engine::FindObjectOfType<IUserConfig>();
    ASSERT_NE(profile, nullptr);
    // The steps below count on a fresh profile having vibration on; the first tap then means off.
    ASSERT_TRUE(profile->TapticIsActive());
    LobbyView* lobbyView = lobby->GetView();
    // The toggle is two objects of which one is active at a time, so both are looked up once and
    // then watched through every switch.
    ui::Widget* on = Named(lobbyView->transform(), "btnVibroOn");
    ui::Widget* off = Named(lobbyView->transform(), "btnVibroOff");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(Visible(*on));
    EXPECT_FALSE(off->gameObject()->activeSelf());

    Tap(on);
    EXPECT_FALSE(profile->TapticIsActive());
    EXPECT_TRUE(Visible(*off));
    EXPECT_FALSE(on->gameObject()->activeSelf());
    SettingView* settings = hud->GetView()->settingPanel.Get();
    // The panel has not been opened yet in this test, so its picture must follow the profile and
    // not its own button.
    EXPECT_EQ(settings->ToggleSprite(SettingView::ButtonKind::Vibro), "vibration_off");

    // Switched back on in the settings panel, the lobby's toggle follows.
    Tap(hud->GetView()->btnSetting->Widget());
    // This changes the profile from the other side, without touching the lobby's buttons.
    Tap(settings->btnVibrate->Widget());
    Tap(settings->btnClose->Widget());
    EXPECT_TRUE(profile->TapticIsActive());
    EXPECT_TRUE(Visible(*on));
    EXPECT_FALSE(off->gameObject()->activeSelf());

    Tap(lobbyView->btnPlayRef->Widget());
    // Read right after the tap: both halves must be switched off themselves, and not merely fade
    // out along with the lobby.
    EXPECT_FALSE(on->gameObject()->activeSelf());
    EXPECT_FALSE(off->gameObject()->activeSelf());
}

}  // namespace
}  // namespace fw
