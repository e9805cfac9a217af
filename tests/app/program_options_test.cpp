// The command line's window size: only a well-formed, sensible size is taken. A headless run's
// clock advances by its frame rate.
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
