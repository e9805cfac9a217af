// Recorded paths as data files: a file is read whole or not at all, a bad one is named in the
// log and skipped while the track's other files still load, and what the writer stores the
// reader gives back.
#include "testkit/engine_fixture.h"

#include "platform/game_object.h"
#include "platform/resources.h"
#include "race/paths/level_paths.h"
#include "race/paths/player_path_file.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fw {
namespace {

namespace fs = std::filesystem;
using engine::Quaternion;
using engine::Vector3;

// Gives each test a "paths" folder of its own in the temporary directory and lists its parent
// first among the resource roots. The root list is shared by the whole program, so the former list
// is kept in a member and put back afterwards.
class PathFileTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        roots = engine::Resources::roots();
        folder =
            fs::temp_directory_path() /
            ("fw_path_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "paths");
        std::vector<fs::path> withFolder{folder};
        withFolder.insert(withFolder.end(), roots.begin(), roots.end());
        engine::Resources::SetRoots(withFolder);
    }
    // The roots are restored before the folder is deleted, so the list never names a directory
    // that is gone. The base class goes last, mirroring SetUp.
    void TearDown() override {
        engine::Resources::SetRoots(roots);
        fs::remove_all(folder);
        EngineTest::TearDown();
    }
    // Returns the name relative to the root, the form that both LevelPaths::pathFiles and
    // PlayerPathFile::Load are given here. The unnamed stream closes at the end of its statement,
    // so the text is on disk before a reader opens it. Writing a name again replaces the old text,
    // which the loop over broken.json relies on.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / "paths" / name) << text;
        return "paths/" + name;
    }

    std::vector<fs::path> roots;
    fs::path folder;
};

// The values 1.5 and 7.25 are exact in binary, so a test may compare them with ==.
const char* kGood =
    R"({"LevelName": "Track_03", "Positions": [[0, 1, 2], [0, 1.5, 7.25]],
        "Rotations": [[0, 0, 0, 1], [0, 0.7071068, 0, 0.7071068]]})";

// The bad file stands between two good ones: a loader that stopped at it would give one path, and
// one that kept part of it would give three.
TEST_F(PathFileTest, ABadFileIsNamedInTheLogAndSkippedWhileTheOthersLoad) {
    // Each row breaks one rule. 1e300 fits a double but lies far above the largest float, about
    // 3.4e38. The zero rotation follows valid entries, so a reader that checked only the first
    // would miss it.
    const struct {
        const char* what;
        const char* text;
        const char* why;  // part of the logged reason
    } bad[] = {
        {"not JSON", R"({"LevelName": "Track_03", "Positions": [[0, 1, 2])", "not valid JSON"},
        {"not an object", R"([[0, 1, 2]])", "one JSON object"},
        {"no level name", R"({"Positions": [], "Rotations": []})", "'LevelName'"},
        {"fewer rotations than positions",
         R"({"LevelName": "T", "Positions": [[0,0,0],[0,0,5]], "Rotations": [[0,0,0,1]]})",
         "has 2 entries but 'Rotations' has 1"},
        {"a position of two numbers",
         R"({"LevelName": "T", "Positions": [[0,0,0],[0,5]], "Rotations": [[0,0,0,1],[0,0,0,1]]})",
         "[1] must be an array of 3 numbers"},
        {"a text among the numbers",
         R"({"LevelName": "T", "Positions": [[0,"1",0]], "Rotations": [[0,0,0,1]]})",
         "element 1 is not a number"},
        {"a number beyond the float range",
         R"({"LevelName": "T", "Positions": [[0,1e300,0]], "Rotations": [[0,0,0,1]]})",
         "element 1 is not a finite number"},
        {"a broken last rotation",
         R"({"LevelName": "T", "Positions": [[0,0,0],[0,0,5]], "Rotations": [[0,0,0,1],[0,0,0,0]]})",
         "'Rotations'[1] has length 0"},
    };
    const std::string first = Write("first.json", kGood);
    const std::string last = Write("last.json", kGood);
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        const std::string broken = Write("broken.json", b.text);
        // A fresh capture for each row keeps the messages of earlier rows from satisfying this
        // one.
        testing::LogCapture log;
        // The fields are set before the component wakes, as a scene's data are.
        app->SuspendAwake();
        auto* paths = Make("LevelPaths")->AddComponent<LevelPaths>();
        paths->pathFiles = {first, broken, last};
        app->ResumeAwake();
        ASSERT_EQ(paths->PathList().size(), 2u);
        for (const auto& p : paths->PathList()) EXPECT_EQ(p->Positions.size(), 2u);
        EXPECT_TRUE(log.Contains("paths/broken.json"));
        EXPECT_TRUE(log.Contains(b.why));
        EXPECT_FALSE(log.Contains("paths/first.json"));
    }
}

TEST_F(PathFileTest, AWrittenPathReadsBackAsItWas) {
    const auto read = PlayerPathFile::Load(Write("good.json", kGood));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->LevelName, "Track_03");
    ASSERT_EQ(read->Positions.size(), 2u);
    EXPECT_EQ(read->Positions[1], Vector3(0.0f, 1.5f, 7.25f));
    // Stored x, y, z, w: a quarter turn about y.
    EXPECT_LT(engine::Quat::Angle(read->Rotations[1], engine::Quat::Euler(0, 90, 0)), 1e-3f);

    PlayerPathWithRotation recorded;
    recorded.LevelName = "Track_07";
    // Products such as 0.1f * 3 have no short decimal form, so the exact comparison of positions
    // below holds only if the writer stores enough digits to restore each float.
    for (int i = 0; i < 4; ++i) {
        recorded.Positions.emplace_back(0.1f * i, -3.3f, 5.17f * i);
        recorded.Rotations.push_back(engine::Quat::Euler(2.0f * i, 31.7f * i, 0.0f));
    }
    const auto back = PlayerPathFile::Parse(PlayerPathFile::ToText(recorded), "recorded");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->LevelName, recorded.LevelName);
    EXPECT_EQ(back->Positions, recorded.Positions);
    // Rotations are compared by angle, which lets differences in the last digits pass.
    for (std::size_t i = 0; i < recorded.Rotations.size(); ++i)
        EXPECT_LT(engine::Quat::Angle(back->Rotations[i], recorded.Rotations[i]), 1e-3f);
}

}  // namespace
}  // namespace fw
