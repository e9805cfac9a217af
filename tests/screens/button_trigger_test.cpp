// The screens' button wrapper: what it raises for the pointer, its press animation, and a
// disabled button that ignores the pointer entirely and shows at half alpha.
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "screens/framework/looping_scale.h"
#include "screens/framework/ui_button_trigger.h"
#include "testkit/engine_fixture.h"

#include <string>
#include <vector>

namespace fw {
namespace {

// A 200 x 100 button in the middle of the 828 x 1792 screen (one UI unit per pixel).
class ButtonTriggerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* root = Make("UI Root");
        root->AddComponent<ui::UIRoot>();
        engine::GameObject* go = Make("btnPlay", root->transform());
        // The object stays inactive until all four components are on it and the loop is switched
        // off, so the trigger first becomes active on a complete button.
        go->SetActive(false);
        go->AddComponent<ui::Widget>()->SetDimensions(200, 100);
        toolkitButton = go->AddComponent<ui::Button>();
        loop = go->AddComponent<LoopingScale>();
        // The loop drives the same scale as the press animation, so it stays off here and only the
        // looping test turns it on.
        loop->SetEnabled(false);
        button = go->AddComponent<UIButtonTrigger>();
        go->SetActive(true);
        for (auto* e : {&button->EventOver, &button->EventOut, &button->EventDown, &button->EventUp,
                        &button->EventClick}) {
            // The event's address selects the word for the log. The words are string literals, so
            // the pointer captured below stays valid after this loop.
            const char* name = e == &button->EventOver   ? "over"
                               : e == &button->EventOut  ? "out"
                               : e == &button->EventDown ? "down"
                               : e == &button->EventUp   ? "up"
                                                         : "click";
            connections.emplace_back(e->Add([this, name](void* sender) {
                EXPECT_EQ(sender, button);
                events.push_back(name);
            }));
        }
        Frames(1);  // laid out and hit-testable from now on
    }
    // Hover, press, release on the button, then leave it.
    void Tap() {
        // Each pointer step gets a frame of its own, so hover, press, release and leave are
        // handled one after another and the order of events is fixed.
        face->PointerMove(kOn);
        Frames(1);
        face->PointerDown(kOn);
        Frames(1);
        face->PointerUp(kOn);
        Frames(1);
        face->PointerMove(kOff);
        Frames(1);
    }

    // Half of 828 x 1792 is (414, 896), the button's centre. The other point is 704 units away
    // vertically, far beyond the button's half height of 50.
    static constexpr engine::Vector2 kOn{414.0f, 896.0f};
    static constexpr engine::Vector2 kOff{414.0f, 1600.0f};
    ui::Button* toolkitButton = nullptr;
    LoopingScale* loop = nullptr;
    UIButtonTrigger* button = nullptr;
    std::vector<std::string> events;
    std::vector<engine::ScopedConnection> connections;
};

TEST_F(ButtonTriggerTest, PointerRaisesHoverPressReleaseAndClick) {
    Tap();
    EXPECT_EQ(events, (std::vector<std::string>{"over", "down", "up", "click", "out"}));
    // The toolkit's own tint is taken away: the trigger animates the button itself.
    EXPECT_EQ(toolkitButton->TweenTarget(), nullptr);
}

TEST_F(ButtonTriggerTest, DisabledButtonIgnoresThePointerAndShowsHalfAlpha) {
    button->SetIsDisabled(true);
    EXPECT_TRUE(button->IsDisabled());
    EXPECT_FLOAT_EQ(button->Alpha(), 0.5f);
    // This tap must add nothing to the list. The exact comparison after the second tap relies on
    // that, as the list is not cleared in between.
    Tap();
    EXPECT_TRUE(events.empty());
    // Only two frames have run since the release, far less than the 0.25 s way back, so a press
    // that had scaled the button would still show.
    EXPECT_FLOAT_EQ(button->Scale(), 1.0f) << "no press animation either";

    button->SetIsDisabled(false);
    EXPECT_FLOAT_EQ(button->Alpha(), 1.0f);
    Tap();
    EXPECT_EQ(events, (std::vector<std::string>{"over", "down", "up", "click", "out"}));
}

TEST_F(ButtonTriggerTest, PressScalesDownAndReleaseBack) {
    face->PointerDown(kOn);
    Frames(8);  // longer than the 0.1 s way down
    EXPECT_NEAR(button->Scale(), UIButtonTrigger::kPressedScale, 1e-4f);
    face->PointerUp(kOn);
    // 4 frames are about 0.067 s of the 0.25 s way back, so the scale must lie strictly between
    // the two ends. With the 14 below it makes 18 frames, or 0.3 s.
    Frames(4);
    EXPECT_GT(button->Scale(), UIButtonTrigger::kPressedScale);
    EXPECT_LT(button->Scale(), 1.0f);
    Frames(14);  // past the 0.25 s way back
    EXPECT_NEAR(button->Scale(), 1.0f, 1e-4f);

    button->isAnimate = false;
    face->PointerDown(kOn);
    Frames(8);
    EXPECT_FLOAT_EQ(button->Scale(), 1.0f);
    // Switching the animation off leaves the events alone, hence the last "down". There is no
    // second "over" because the pointer never left the button, and no second "up" because it is
    // not released again.
    EXPECT_EQ(events, (std::vector<std::string>{"over", "down", "up", "click", "down"}));
}

TEST_F(ButtonTriggerTest, DisablingStopsTheLoopingScaleAndEnablingRestartsIt) {
    loop->SetEnabled(true);
    Frames(10);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_GT(button->Scale(), 1.0f);
    button->SetIsDisabled(true);
    // Disabling the button switches the loop component itself off, and the scale returns to 1
    // instead of staying where the loop had brought it.
    EXPECT_FALSE(loop->enabled());
    EXPECT_FALSE(loop->IsPlaying());
    Frames(5);
    EXPECT_FLOAT_EQ(button->Scale(), 1.0f);
    button->SetIsDisabled(false);
    EXPECT_TRUE(loop->IsPlaying());
}

TEST_F(ButtonTriggerTest, CaptionNeedsALabel) {
    testing::LogCapture log;
    EXPECT_EQ(button->Caption(), "");
    button->SetCaption("Play");
    EXPECT_EQ(log.Count("[ButtonTrigger] Button `btnPlay` has no assigned label!"), 1);
    EXPECT_EQ(button->Caption(), "");

    auto* label = Make("Caption", button->transform())->AddComponent<ui::Label>();
    button->label = label;
    button->SetCaption("Play");
    EXPECT_EQ(label->Text(), "Play");
    EXPECT_EQ(button->Caption(), "Play");
    // The capture covers the whole test, so the total of one shows that neither reading the
    // caption without a label nor setting it with one logs the message.
    EXPECT_EQ(log.Count("has no assigned label"), 1);
}

}  // namespace
}  // namespace fw
