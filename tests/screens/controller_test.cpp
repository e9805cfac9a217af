// The show/hide protocol of the screens built from layout resources: the view is made under the
// UI root, stretched over the screen and hidden; handlers are attached once per show and detached
// once per hide; the completion callback runs once when the animation has ended.
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/cover_view.h"
#include "screens/framework/screen_controller.h"
#include "testkit/startup_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fw {
namespace {

// Adds nothing to the cover view; it is a separate type so that the layout can name it and the
// controller can look for it.
class ProbeView : public CoverView {};

// Records the protocol's hooks in the order they are called, so one comparison checks both how
// often and in which order they ran.
class ProbeController : public ScreenController<ProbeController, ProbeView> {
public:
    // Relative to a resource root and without the extension. It must match the file that SetUp
    // writes.
    static constexpr const char* kViewPath = "LoomUI/ProbeView/ProbeView";
    std::vector<std::string> calls;

protected:
    void AttachHandlers() override { calls.push_back("attach"); }
    void DetachHandlers() override { calls.push_back("detach"); }
    void FillView() override { calls.push_back("fill"); }
};

// Uses the same view type but names a layout that SetUp never writes, so creating its view has to
// fail.
class MissingViewController : public ScreenController<MissingViewController, ProbeView> {
public:
    static constexpr const char* kViewPath = "LoomUI/NoSuchView/NoSuchView";
};

class ScreenControllerTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // Kept before anything is changed, because TearDown puts exactly this list back.
        savedRoots = engine::Resources::roots();
        // The process id in the name keeps test processes running at the same time out of each
        // other's directory.
        dir = std::filesystem::temp_directory_path() /
              ("fw_screen_controller_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "LoomUI/ProbeView");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything loads it.
        std::ofstream(dir / "LoomUI/ProbeView/ProbeView.json") << R"json({
          "name": "ProbeView", "type": "Sprite", "sprite": "white", "width": 400, "height": 300,
          "components": [{"type": "ProbeView"}]})json";
        auto roots = savedRoots;
        // The temporary directory is searched first, while the existing roots stay in the list for
        // the main scene's own resources.
        roots.insert(roots.begin(), dir);
        engine::Resources::SetRoots(roots);
        // The name must equal the "type" in the layout's component list; that is how the JSON
        // entry leads to this factory.
        ui::ViewLoader::Register("ProbeView",
                                 [](engine::GameObject& go, const nlohmann::json&,
                                    ui::ViewBuildContext&) -> engine::Component* {
                                     return go.AddComponent<ProbeView>();
                                 });
        BootMainScene();
        ASSERT_NE(GetMenu(), nullptr);
    }
    void TearDown() override {
        StartupTest::TearDown();
        // The roots are restored before the directory is deleted, so the list never names a
        // directory that is gone.
        engine::Resources::SetRoots(savedRoots);
        std::filesystem::remove_all(dir);
    }
    std::vector<std::filesystem::path> savedRoots;
    std::filesystem::path dir;
};

TEST_F(ScreenControllerTest, ViewIsMadeUnderTheRootOverTheWholeScreenAndHidden) {
    ProbeController* screen = GetMenu()->Create<ProbeController>();
    ProbeView* view = screen->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform()->parent(), FindGame()->UIRoot());
    EXPECT_EQ(screen->GetGame(), FindGame());
    EXPECT_EQ(screen->GetTextLoader(), FindGame()->TextLoader());
    // 10 units beyond every edge of the 828 x 1792 screen.
    EXPECT_EQ(view->Width(), 848);
    // 828 + 2 x 10 = 848 and 1792 + 2 x 10 = 1812, so the layout's own size of 400 x 300 has been
    // replaced.
    EXPECT_EQ(view->Height(), 1812);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_FALSE(screen->IsActive());
    // Creating the screen and asking for its view run no hook; they wait for the first show.
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(ScreenControllerTest, HandlersAreAttachedOncePerShowAndDetachedOncePerHide) {
    ProbeController* screen = GetMenu()->Create<ProbeController>();
    int shown = 0;
    screen->Show().OnComplete([&] {
        ++shown;
        EXPECT_FLOAT_EQ(screen->GetView()->Alpha(), 1.0f);
    });
    EXPECT_TRUE(screen->IsActive());
    screen->Show();  // again while shown: data refreshed, handlers not attached twice
    // Half a second at 60 frames a second, enough for the fade to end and for a wrongly repeated
    // callback to show up in the count.
    Frames(30);
    EXPECT_EQ(shown, 1);
    int hidden = 0;
    screen->Hide().OnComplete([&] {
        ++hidden;
        EXPECT_FALSE(screen->GetView()->gameObject()->activeSelf());
    });
    // A second hide while the first is under way must neither detach again nor cost the first its
    // callback.
    screen->Hide();
    Frames(30);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(screen->IsActive());
    // Two shows give two fills but only one attach, and two hides give only one detach.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"attach", "fill", "fill", "detach"}));
}

TEST_F(ScreenControllerTest, MissingLayoutIsAssertedAndTheScreenStaysHarmless) {
    if (!engine::Log::kDevelopment) GTEST_SKIP() << "assertions are compiled out";
    MissingViewController* screen = GetMenu()->Create<MissingViewController>();
    EXPECT_EQ(screen->GetView(), nullptr);
    // The list is compared whole, so the failed creation must raise this one assertion, and asking
    // for the view afterwards must not raise another.
    EXPECT_EQ(assertions,
              std::vector<std::string>{"Can't create `LoomUI/NoSuchView/NoSuchView` prefab."});
    int calls = 0;
    screen->Show().OnComplete([&] { ++calls; });
    screen->Hide();
    Frames(30);
    // Without a view no fade ends, so a caller that waits for this callback would wait forever.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(screen->IsActive());
}

}  // namespace
}  // namespace fw
