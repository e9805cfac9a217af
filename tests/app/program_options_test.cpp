// The command line's window size and safe-area insets: only well-formed, sensible values are
// taken. A headless run's clock advances by its frame rate.
#include "app/program.h"
#include "testkit/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace fw {
namespace {

TEST(ProgramOptionsTest, AWindowSizeIsTakenOnlyWhenWellFormedAndSensible) {
    struct Case {
        std::string text;
        bool taken;
        int width, height;
    };
    const Case cases[] = {
        {"828x1792", true, 828, 1792}, {"414X896", true, 414, 896}, {"828", false, 1, 2},
        {"828x", false, 1, 2},         {"x1792", false, 1, 2},      {"828x1792x3", false, 1, 2},
        {"828*1792", false, 1, 2},     {"10x10", false, 1, 2},      {"-828x1792", false, 1, 2},
        {"100000x100", false, 1, 2},
    };
    for (const Case& c : cases) {
        int w = 1, h = 2;
        EXPECT_EQ(ParseWindowSize(c.text, w, h), c.taken) << c.text;
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
    }
}

TEST(ProgramOptionsTest, SafeAreaInsetsAreTakenOnlyWhenWellFormed) {
    struct Case {
        std::string text;
        bool taken;
        engine::SafeAreaInsets insets;  // left, top, right, bottom
    };
    const engine::SafeAreaInsets untouched{1, 2, 3, 4};
    const Case cases[] = {
        {"44,34", true, {0, 44, 0, 34}},
        {"phone", true, {0, 44, 0, 34}},
        {"40,30,10,12", true, {10, 40, 12, 30}},
        {"0,0", true, {0, 0, 0, 0}},
        {"44", false, untouched},
        {"44,34,5", false, untouched},
        {"44,34,5,6,7", false, untouched},
        {"-1,34", false, untouched},
        {"44,99999", false, untouched},
        {"44;34", false, untouched},
        {"44,34x", false, untouched},
        {"44,,34", false, untouched},
        {"", false, untouched},
    };
    for (const Case& c : cases) {
        engine::SafeAreaInsets insets = untouched;
        EXPECT_EQ(ParseSafeArea(c.text, insets), c.taken) << c.text;
        EXPECT_EQ(insets, c.insets) << c.text;
    }
}

// A headless run at a lower frame rate runs fewer frames for the same game time: every wait of
// the game passes on this clock (at the default 60 a second, 30 frames would be 0.50 s).
TEST(ProgramOptionsTest, AHeadlessRunsClockAdvancesOneFrameTimeAFrame) {
    const auto run =
        testing::RunTheProgram({"--headless", "--frames", "30", "--frame-rate", "20"}, "rate");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("freewheel: 30 frames, ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find(", 1.50 s game time"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace fw
