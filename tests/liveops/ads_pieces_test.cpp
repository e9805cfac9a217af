// The small pieces around the ads manager: the channel switches, the native slot's rectangle,
// the banner strip's placement, the unlock report at a level's clear and the start report.
#include "liveops/ads/banner_bg_view.h"
#include "liveops/ads/destroy_on_release.h"
#include "liveops/ads/more_games_button.h"
#include "liveops/ads/origin_ads_rect.h"
#include "liveops/ads/vivo_only_text.h"
#include "liveops/analytics/game_start_event.h"
#include "liveops/liveops_fixture.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"

namespace fw {
namespace {

class AdsPiecesTest : public testing::LiveOpsTest {};

TEST_F(AdsPiecesTest, ChannelSwitchesKeepTheirObjectsOnlyOnTheirChannels) {
    struct Case {
        const char* channel;
        bool moreGames, vivoText, testOnly;
    };
    // In each row at most one object survives: "vivo" keeps the text, "oppo" the more-games
    // button, "sucai" the test-only object, and "common" none of them.
    const Case cases[] = {{"vivo", false, true, false},
                          {"oppo", true, false, false},
                          {"sucai", false, false, true},
                          {"common", false, false, false}};
    for (const Case& c : cases) {
        SetChannel(c.channel);
        BootWithLiveOps();
        auto* more = Make("MoreGames");
        more->AddComponent<ui::Widget>();
        more->AddComponent<ui::Button>();
        more->AddComponent<MoreGamesButton>();
        // The references are taken before the frames run, because the components may destroy their
        // own objects. A reference then turns false, where a plain pointer would dangle.
        engine::Ref<engine::GameObject> moreRef(more);
        engine::Ref<engine::GameObject> vivo(Make("VivoText"));
        vivo->AddComponent<VivoOnlyText>();
        engine::Ref<engine::GameObject> test(Make("TestOnly"));
        test->AddComponent<DestroyOnRelease>();
        Frames(2);
        EXPECT_EQ(static_cast<bool>(moreRef), c.moreGames) << c.channel;
        EXPECT_EQ(static_cast<bool>(vivo), c.vivoText) << c.channel;
        EXPECT_EQ(static_cast<bool>(test), c.testOnly) << c.channel;
        // A fresh fixture for each channel keeps the objects and settings of one case out of the
        // next.
        TearDown();
        SetUp();
    }
}

TEST_F(AdsPiecesTest, TheNativeSlotFitsItsRectangleAndShowsTheAdvertInIt) {
    BootWithLiveOps();
    auto* root = Make("UI Root");
    root->AddComponent<ui::UIRoot>();
    auto* slot = Make("Slot", root->transform());
    // The slot is inactive until realTrans is set, so OriginAdsRect has its target when it wakes
    // and fits it.
    slot->SetActive(false);
    slot->AddComponent<ui::Widget>()->SetDimensions(600, 400);
    auto* real = Make("Real", slot->transform());
    real->AddComponent<ui::Widget>();
    real->transform()->SetLocalPosition({0, 100, 0});
    auto* origin = slot->AddComponent<OriginAdsRect>();
    origin->realTrans = real->transform();
    slot->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(real->transform()->localPosition().y, 50.0f);  // down by 400 x 0.125
    EXPECT_EQ(real->GetComponent<ui::Widget>()->Width(), 400);
    EXPECT_EQ(real->GetComponent<ui::Widget>()->Height(), 224);  // 400 x 0.56
    ads->showOriginAds();
    EXPECT_TRUE(sdk->Overlay().IsNativeShowing("load_msg"));
    // Only the slot is switched off; nothing asks the ads manager to hide the advert, so its
    // disappearance must follow from the slot.
    slot->SetActive(false);  // a slot that goes away takes its advert with it
    Frames(1);
    EXPECT_FALSE(sdk->Overlay().IsNativeShowing("load_msg"));
}

TEST_F(AdsPiecesTest, TheBannerStripFollowsTheSafeAreaAndTheDensity) {
    BootWithLiveOps();
    auto* game = Make("UI Root");
    game->AddComponent<ui::UIRoot>();
    auto* strip = Make("BannerBG", game->transform());
    strip->SetActive(false);
    auto* sprite = strip->AddComponent<ui::Sprite>();
    auto* view = strip->AddComponent<BannerBGView>();
    view->spriteRef = sprite;
    strip->SetActive(true);
    testing::LogCapture log;
    // The area starts 60 above the bottom edge, and half of that inset gives the offset of 30
    // expected in the log.
    view->SetSafeArea(0, 60, 828, 1700);
    Frames(2);
    EXPECT_EQ(view->LastSafeArea(), (engine::Rect{0, 60, 828, 1700}));
    EXPECT_TRUE(log.Contains("New safe area applied to BannerBG: x=0, y=60, w=828, h=1700"));
    // Offset 30 (half the bottom inset) plus the banner at full density.
    EXPECT_TRUE(log.Contains("BannerHeight: 136, Offset: 30, Current DPI: 326"));
    // The line from the first application has to go, or the check below would find it and fail.
    // The same area then stays in force for two more frames.
    log.Clear();
    Frames(2);
    EXPECT_FALSE(log.Contains("New safe area applied")) << "an unchanged area is not applied again";
}

TEST_F(AdsPiecesTest, ALevelClearReportsABicycleUnlockedThereAndTheStartIsTracked) {
    BootWithLiveOps();
    // The ads manager asks this hook which bicycle a cleared level unlocks. Here only level 4 has
    // one, and an empty optional means that there is nothing to report.
    ads->bicycleUnlockedAtLevel = [](int level) -> std::optional<std::string> {
        if (level == 4) return "BicycleMTB";
        return std::nullopt;
    };
    ads->OnLevelClear("level", 3);
    // Level 3 must come first: records stay in the SDK's list, so after level 4 an unlock would
    // always be found. Last returns a null value when nothing matches, which is why is_object
    // tells whether there was a report.
    EXPECT_FALSE(Last("publisher", "self_skin_unlock").is_object());
    ads->OnLevelClear("level", 4);
    const auto unlock = Last("publisher", "self_skin_unlock");
    EXPECT_EQ(Value(unlock, "attributes", "skinID"), "BicycleMTB");
    ads->OnBicycleUpgrade("BicycleMTB", "speed", 3);
    const auto upgrade = Last("publisher", "self_upgrade");
    // The first "attributes" names the record's list and the second a key inside that list, whose
    // value is the upgraded property.
    EXPECT_EQ(Value(upgrade, "attributes", "attributes"), "speed");
    // The grade goes in as the number 3 and is recorded as text.
    EXPECT_EQ(Value(upgrade, "attributes", "grade"), "3");

    Make("GameStart")->AddComponent<GameStartEvent>();
    // The start report needs no call from the test: adding the component and running one frame is
    // enough.
    Frames(1);
    EXPECT_TRUE(Last("track", "GameStarted").is_object());
}

}  // namespace
}  // namespace fw
