// The command line's window size: only a well-formed, sensible size is taken.
#include "app/program.h"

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

}  // namespace
}  // namespace fw
