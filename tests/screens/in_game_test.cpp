// The in-game screen in the game's main scene: the elements a race and a bonus track switch on,
// the place badge, the speedometer's needle, the number texts, the coin bar's position for the
// flying coins, the restart through the pause panel and the settings panel's switches and rate
// button through the pointer.
#include "contracts/liveops/i_pause_view.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"
#include "platform/review/review_service.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/in_game/distance_progress_view.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/in_game/setting_view.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/shop/offer_controller.h"
#include "testkit/startup_fixture.h"

#include <string>
#include <vector>

namespace fw {
namespace {

// Runs the in-game screen in the booted main scene and reads the outcome from its widgets, its
// labels and the player's profile. SetUp removes the screens that would interfere, hands over the
// profile and waits until the first track is ready. The tests then call the controller's chained
// setters or tap widgets, let frames pass until the slides end, and compare. The time scale and
// the restart request are static, so TearDown resets them before the base cleans up.
class InGameTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        BootMainScene();
        ASSERT_NE(GetMenu(), nullptr);
        // The screen alone: no lobby (nor the offer in its place) opens over it on the first
        // ready track and switches its elements.
        testing::SetAside<LobbyController>(*GetMenu());
        testing::SetAside<SpecialOfferController>(*GetMenu());
        hud = GetMenu()->GetController<InGameController>();
        ASSERT_NE(hud, nullptr);
        view = hud->GetView();
        ASSERT_NE(view, nullptr);
        profile = engine::FindObjectOfType<IUserConfig>();
        hud->SetUserConfig(profile);
        // The first track's load runs under the loading cover; showing the screen hides the
        // cover only once that load is over.
        auto* level = engine::FindObjectOfType<ILevelController>();
        ASSERT_NE(level, nullptr);
        bool ready = false;
        level->OnReady([&ready] { ready = true; });
        // Waits at most 300 frames, about 5 s, so a load that never ends fails the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 300 && !ready; ++i) Frames(1);
        ASSERT_TRUE(ready);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        // The pause exit test leaves this request set; the next test must not start with it.
        ILevelController::IsRestartRequested = false;
        StartupTest::TearDown();
    }

    // Frames until every slide and fade has ended.
    void Settle() { Frames(40); }

    // A missing widget counts as not shown, and so does one under a switched-off parent, because
    // the whole hierarchy is asked and not just the object.
    static bool Shown(ui::Widget* w) { return w && w->gameObject()->activeInHierarchy(); }
    // Lists the visible elements in the order of the table, not in the order they were switched
    // on. After ShowRestartButton and then ShowSpeedometer the result still reads "speedometer",
    // "restart", so expected lists must follow the table.
    std::vector<std::string> ShownElements() {
        std::vector<std::string> shown;
        // The distance bar and the restart button are components that lead to a widget, so their
        // references are tested before Widget() is called on them.
        const std::pair<const char*, ui::Widget*> elements[] = {
            {"coins", view->coinsRef.Get()},
            {"place", view->placeRef.Get()},
            {"speedometer", view->speedometerRef.Get()},
            {"boost", view->boostRef.Get()},
            {"distance", view->distanceRef ? view->distanceRef->Widget() : nullptr},
            {"reward", view->rewardContainer.Get()},
            {"restart", view->btnRestart ? view->btnRestart->Widget() : nullptr},
            {"track", view->trackWidget.Get()}};
        for (const auto& [name, w] : elements)
            if (Shown(w)) shown.push_back(name);
        return shown;
    }

    // A press and release in the middle of the widget, as a finger does.
    void Tap(ui::Widget* w) { TapWidget(w, 1); }

    InGameController* hud = nullptr;
    InGameView* view = nullptr;
    IUserConfig* profile = nullptr;
};

TEST_F(InGameTest, ARaceAndABonusTrackSwitchOnTheirOwnElements) {
    hud->Show().ShowCoins(true).ShowTrack(true);
    Settle();
    ASSERT_EQ(ShownElements(), (std::vector<std::string>{"coins", "track"}));
    // As the play button starts an ordinary race, then a bonus track.
    hud->HideAllElements().ShowPlace(true).ShowRestartButton(true).ShowSpeedometer(true);
    Settle();
    EXPECT_EQ(ShownElements(), (std::vector<std::string>{"place", "speedometer", "restart"}));
    // The speedometer and the restart button are hidden and shown again within one chain, so the
    // later show has to win over the hide just started. The place badge is not asked for again and
    // must go.
    hud->HideAllElements()
        .ShowSpeedometer(true)
        .ShowDistance(true)
        .ShowBonusReward(true)
        .ShowRestartButton(true);
    Settle();
    EXPECT_EQ(ShownElements(),
              (std::vector<std::string>{"speedometer", "distance", "reward", "restart"}));
    // Shown elements stand at their resting place: the badges flush at 0, the buttons half
    // their width right of their dock.
    EXPECT_FLOAT_EQ(view->speedometerRef->transform()->localPosition().x, 0.0f);
    ui::Widget* restart = view->btnRestart->Widget();
    EXPECT_FLOAT_EQ(restart->transform()->localPosition().x, 0.5f * restart->Width());
}

TEST_F(InGameTest, HidingDuringTheShowSlideStartsFromTheShownPlace) {
    hud->Show().ShowPlace(true);
    // Five frames leave the slide unfinished: the badge is still left of its resting place at 0,
    // which the next assertion makes sure of.
    Frames(5);
    ui::Widget* place = view->placeRef.Get();
    ASSERT_LT(place->transform()->localPosition().x, 0.0f);
    hud->ShowPlace(false);
    // Hiding first puts the badge at its resting place and then slides it out to the left, so x is
    // 0 right after the call and negative a few frames later.
    EXPECT_FLOAT_EQ(place->transform()->localPosition().x, 0.0f);
    Frames(3);
    EXPECT_LT(place->transform()->localPosition().x, 0.0f);
    Settle();
    EXPECT_FALSE(Shown(place));
}

TEST_F(InGameTest, PlacesPastTheIconListTakeItsLastIcon) {
    // The cases below index this list up to 3, so its size is asserted before they run.
    ASSERT_EQ(view->placeIcons.size(), 4u);
    struct Case {
        int place;
        const char* text;
        std::size_t icon;
    };
    // Place n takes icon n - 1, held at the last index: place 3 takes icon 2, while place 12 would
    // need 11 and gets 3.
    for (const Case c : {Case{1, "第1名", 0}, Case{3, "第3名", 2}, Case{4, "第4名", 3},
                         Case{12, "第12名", 3}, Case{80, "第80名", 3}}) {
        hud->SetPlace(c.place);
        EXPECT_EQ(view->placeValueRef->Text(), c.text);
        EXPECT_EQ(view->placeIconRef->SpriteName(), view->placeIcons[c.icon].spriteName) << c.place;
        EXPECT_EQ(view->placeValueRef->GetColor(), view->placeIcons[c.icon].textColor);
    }
    // The place already shown changes nothing.
    view->placeValueRef->SetText("kept");
    // 80 is the place the loop set last. A second write would replace "kept", so the surviving
    // text shows that the repeated value was skipped.
    hud->SetPlace(80);
    EXPECT_EQ(view->placeValueRef->Text(), "kept");
}

TEST_F(InGameTest, TheNeedleTargetFollowsTheSpeedPastTheDialsEnd) {
    const float lower = view->lowerAngle, upper = view->upperAngle, max = view->maxSpeed;
    struct Case {
        float speed, angle;
        const char* digits;
    };
    // The angle grows linearly with the speed and is not held at the dial's end: at 1.5 times the
    // maximum it lies half a dial past the upper angle. The digits are rounded, so 42.6 reads
    // "43". Cases without digits check the angle alone.
    for (const Case c : {Case{0.0f, lower, "0"}, Case{max, upper, ""},
                         Case{1.5f * max, lower + 1.5f * (upper - lower), ""},
                         Case{42.6f, lower + 42.6f / max * (upper - lower), "43"}}) {
        hud->SetSpeed(c.speed);
        EXPECT_NEAR(view->SpeedometerAngle(), c.angle, 1e-3f) << c.speed;
        if (*c.digits) {
            EXPECT_EQ(view->digitalValueRef->Text(), c.digits);
        }
    }
}

TEST_F(InGameTest, ThePausedNeedleStandsStill) {
    hud->Show().ShowSpeedometer(true).SetSpeed(30.0f);
    // The needle follows its target over several frames. Ten frames have moved it but not brought
    // it to rest, which the last check needs in order to see it move again.
    Frames(10);
    const float moving = view->SpeedometerAngleDisplay();
    const engine::Quaternion shown = view->arrowPivotRef->localRotation();
    EXPECT_NE(moving, 0.0f);
    engine::Time::SetTimeScale(0.0f);
    // Frames still run at time scale zero, so both the stored angle and the pivot's real rotation
    // are compared to show that neither advances.
    Frames(30);
    EXPECT_FLOAT_EQ(view->SpeedometerAngleDisplay(), moving);
    EXPECT_EQ(view->arrowPivotRef->localRotation(), shown);
    engine::Time::SetTimeScale(1.0f);
    Frames(5);
    EXPECT_NE(view->SpeedometerAngleDisplay(), moving);
}

TEST_F(InGameTest, NumbersAreWrittenWithTheirPatterns) {
    hud->Show();
    struct Case {
        int coins;
        const char* text;
    };
    for (const Case c : {Case{7, "7"}, Case{10, "10"}, Case{11, "11"}, Case{1234, "1,234"}}) {
        hud->SetCoins(c.coins);
        EXPECT_EQ(view->coinsValueRef->Text(), c.text);
    }
    hud->SetCoinsTarget(1300);
    // Coins() reports the target at once, while the label counts up from 1,234 and is read only
    // after 60 frames, about one second.
    EXPECT_EQ(hud->Coins(), 1300);
    Frames(60);
    EXPECT_EQ(view->coinsValueRef->Text(), "1,300");

    // The total comes first, because the fill is the distance's share of it.
    hud->SetTotalDistance(100.0f).SetDistance(7.0f);
    auto* distance = view->distanceRef.Get();
    // Distances are padded to two digits, yet zero is written "0m" without padding.
    EXPECT_EQ(distance->pointerValueRef->Text(), "07m");
    // 0.07 x 602 = 42.14, which becomes 42 whole units on top of the minimum size.
    EXPECT_EQ(distance->fillRef->Height(), distance->minSize + 42);  // 7 % of 602
    hud->SetDistance(0.0f);
    EXPECT_EQ(distance->pointerValueRef->Text(), "0m");
    EXPECT_EQ(distance->fillRef->Height(), distance->minSize);
    hud->SetDistance(1234.0f);
    EXPECT_EQ(distance->pointerValueRef->Text(), "1,234m");

    // Unlike the distance, the reward pads zero as well and gives "00".
    hud->SetBonusReward(0);
    EXPECT_EQ(view->rewardValueRef->Text(), "00");
    hud->SetBonusReward(5);
    EXPECT_EQ(view->rewardValueRef->Text(), "05");
    hud->SetBoost(3);
    EXPECT_EQ(view->boostValueRef->Text(), "x3");
}

TEST_F(InGameTest, TheCashBarPositionIsInTheRootsCoordinates) {
    hud->Show().ShowCoins(true);
    Settle();
    ui::Widget* bar = view->coinsRef.Get();
    engine::Transform* root = FindGame()->UIRoot();
    // The expected position is worked out in the root's space, so the view must hang directly
    // under that root for the comparison to hold.
    ASSERT_EQ(view->transform()->parent(), root);
    engine::Vector3 expected = root->InverseTransformPoint(bar->transform()->position());
    // The controller's position lies left of the bar's own by this offset, so the expected value
    // is moved the same way.
    expected.x -= InGameView::kCashBarIconOffset;
    const engine::Vector3 got = hud->GetCashBarPosition();
    EXPECT_NEAR(got.x, expected.x, 0.5f);
    EXPECT_NEAR(got.y, expected.y, 0.5f);
    // The coin bar sits at the top right of the screen.
    EXPECT_GT(got.x, 0.0f);
    EXPECT_GT(got.y, 600.0f);
}

TEST_F(InGameTest, ThePauseExitRestartsOnceAndRunsTheCallbackOnce) {
    int restarts = 0;
    hud->Show().OnRestart([&] { ++restarts; });
    // The exit event is static, so it can be raised without opening a panel.
    IPauseView::OnExitClick().Invoke(nullptr);
    EXPECT_TRUE(ILevelController::IsRestartRequested);
    EXPECT_EQ(restarts, 1);
    // The callback is used up by the first exit, so a second click must leave the count at 1.
    IPauseView::OnExitClick().Invoke(nullptr);
    EXPECT_EQ(restarts, 1);
    // The restart hides the race behind the loading cover before it reloads.
    EXPECT_TRUE(Loading()->IsActive());
}

TEST_F(InGameTest, TheRestartButtonOpensThePausePanelWhoseExitRestarts) {
    hud->Show().ShowRestartButton(true);
    Settle();
    int restarts = 0;
    hud->OnRestart([&] { ++restarts; });
    Tap(view->btnRestart->Widget());
    auto* pause = engine::FindObjectOfType<IPauseView>(true);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->IsShowing());
    // Closing is not the exit: the panel goes away without a restart, which the count of 0 at the
    // end confirms.
    pause->Close();
    // Hidden, the button opens nothing.
    hud->ShowRestartButton(false);
    Settle();
    // The tap goes to the place where the hidden button was and must find nothing there that opens
    // the panel.
    Tap(view->btnRestart->Widget());
    EXPECT_FALSE(pause->IsShowing());
    EXPECT_EQ(restarts, 0);
}

TEST_F(InGameTest, TheSettingsTogglesFlipTheProfilesSwitchesAndTheirSprites) {
    // Both switches are set before the screen is shown, because showing it is when the panel takes
    // its sprites from the profile.
    profile->SetSoundActiveStatus(true);
    profile->SetVibroActiveStatus(true);
    hud->Show().ShowSettingButton(true);
    Settle();
    SettingView* panel = view->settingPanel.Get();
    EXPECT_EQ(panel->ToggleSprite(SettingView::ButtonKind::Sounds), "sound_on");
    Tap(view->btnSetting->Widget());
    ASSERT_TRUE(panel->IsShowing());
    // One tap has to change two things together, the profile's switch and the sprite; a second tap
    // further down brings both back.
    Tap(panel->btnMusic->Widget());
    EXPECT_FALSE(profile->SoundIsActive());
    EXPECT_EQ(panel->ToggleSprite(SettingView::ButtonKind::Sounds), "sound_off");
    Tap(panel->btnVibrate->Widget());
    EXPECT_FALSE(profile->TapticIsActive());
    EXPECT_EQ(panel->ToggleSprite(SettingView::ButtonKind::Vibro), "vibration_off");
    Tap(panel->btnMusic->Widget());
    EXPECT_TRUE(profile->SoundIsActive());
    EXPECT_EQ(panel->ToggleSprite(SettingView::ButtonKind::Sounds), "sound_on");
    Tap(panel->btnClose->Widget());
    EXPECT_FALSE(panel->IsShowing());
    // Shown again, the screen reads the switches from the profile.
    hud->Hide();
    // The profile is changed behind the panel's back while the screen is hidden, so the sprite can
    // only be right if Show reads the profile again.
    profile->SetVibroActiveStatus(true);
    hud->Show();
    EXPECT_EQ(panel->ToggleSprite(SettingView::ButtonKind::Vibro), "vibration_on");
}

TEST_F(InGameTest, AToggleKindMissingFromThePanelIsReported) {
    SettingView* panel = view->settingPanel.Get();
    // The first entry is the one for sounds, as the message expected below confirms; without it
    // SetSounds finds no button and logs that instead.
    panel->toggleButtons.erase(panel->toggleButtons.begin());
    testing::LogCapture log;
    hud->SetSounds(false);
    EXPECT_TRUE(
        log.Contains("[InGameView] Button kind `Sounds` not found in the toggle buttons list."));
}

TEST_F(InGameTest, TheRateButtonRunsTheStoresReviewAndTheProfileRemembersIt) {
    ASSERT_FALSE(profile->IsRateUSiOSShowed());
    hud->Show().ShowSettingButton(true);
    Settle();
    Tap(view->btnSetting->Widget());
    SettingView* panel = view->settingPanel.Get();
    ASSERT_TRUE(panel->IsShowing());
    Tap(panel->btnRate->Widget());
    auto& dialog = review::ReviewService::Get().Dialog();
    // The dialog does not have to open in the frame of the tap, so up to 60 frames are allowed
    // before the assertion decides.
    for (int i = 0; i < 60 && !dialog.IsShowing(); ++i) Frames(1);
    ASSERT_TRUE(dialog.IsShowing());
    // The rating is picked before submitting. Both buttons are clicked directly, without going
    // through the pointer.
    dialog.StarButton(5)->OnClick();
    dialog.SubmitButton()->OnClick();
    // The outcome reaches the profile only after the dialog has been submitted, so some frames
    // pass before the flag is read.
    Frames(30);
    EXPECT_TRUE(profile->IsRateUSiOSShowed());
}

}  // namespace
}  // namespace fw
