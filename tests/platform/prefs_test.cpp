// Preferences: typed values, the in-memory and the SQLite store, corrupt files and a killed
// writer.
#include "platform/prefs.h"
#include "testkit/engine_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace fw::engine {
namespace {

namespace fs = std::filesystem;

// The process id keeps test runs that go on side by side in separate folders. A leftover folder of
// the same name is removed first, because a store opened on an old database would start with its
// keys.
fs::path TempDir(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("fw-prefs-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Goes through the interface so that both stores are held to the same answers. It needs a store
// without other entries: the final count of 2 is "progress" and "Language", "coins" having been
// deleted.
void TypedValuesBehaveAlike(IPreferenceStore& s) {
    s.SetInt("coins", 150);
    s.SetFloat("progress", 0.4f);
    s.SetString("Language", "Russian");
    EXPECT_EQ(s.GetInt("coins"), 150);
    EXPECT_FLOAT_EQ(s.GetFloat("progress"), 0.4f);
    EXPECT_EQ(s.GetString("Language"), "Russian");
    // Read as another type: the caller's default, as the phone's store answers.
    EXPECT_EQ(s.GetInt("progress", -1), -1);
    EXPECT_EQ(s.GetString("coins", "none"), "none");
    EXPECT_FLOAT_EQ(s.GetFloat("Language", 9.0f), 9.0f);
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    // A write replaces the type along with the value, so reading the int now gives the default 1
    // and not the earlier 150.
    s.SetString("coins", "overwritten with another type");
    EXPECT_EQ(s.GetInt("coins", 1), 1);
    EXPECT_TRUE(s.HasKey("coins"));
    s.DeleteKey("coins");
    EXPECT_FALSE(s.HasKey("coins"));
    EXPECT_EQ(s.Entries().size(), 2u);
}

TEST(PrefsTest, MemoryStoreTypes) {
    MemoryPreferenceStore s;
    TypedValuesBehaveAlike(s);
}

TEST(PrefsTest, SqliteStoreTypesAndPersistence) {
    auto dir = TempDir("types");
    {
        // The inner scope destroys this store before the second one opens the file, so what is
        // read below has been through the file.
        SqlitePreferenceStore s((dir / "prefs.db").string());
        ASSERT_TRUE(s.ok());
        TypedValuesBehaveAlike(s);
        // Non-ASCII text and both kinds of quote would show a value pasted unescaped into an SQL
        // statement.
        s.SetString("name", "Вело 自行车 'quoted\"");
    }
    SqlitePreferenceStore again((dir / "prefs.db").string());
    EXPECT_FLOAT_EQ(again.GetFloat("progress"), 0.4f);
    EXPECT_EQ(again.GetString("name"), "Вело 自行车 'quoted\"");
    EXPECT_FALSE(again.HasKey("coins"));
    fs::remove_all(dir);
}

TEST(PrefsTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    auto dir = TempDir("corrupt");
    auto path = dir / "prefs.db";
    {
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database, just a damaged file left by a crash";
    }
    // The capture has to start before the store is constructed, as opening the file is what logs
    // the message.
    testing::LogCapture log;
    SqlitePreferenceStore s(path.string());
    EXPECT_TRUE(s.ok());
    EXPECT_TRUE(log.Contains("moved aside"));
    s.SetInt("LevelFinishedId", 3);
    EXPECT_EQ(s.GetInt("LevelFinishedId"), 3);
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        aside += e.path().filename().string().find("prefs.db.corrupt-") == 0;
    EXPECT_EQ(aside, 1) << "the damaged file is kept for inspection";
    fs::remove_all(dir);
}

TEST(PrefsTest, KilledWriterLosesNoAcknowledgedWrite) {
    auto dir = TempDir("kill");
    auto path = (dir / "prefs.db").string();
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves this endless loop only by _exit or the kill, so it cannot run on into the
    // parent's checks.
    if (child == 0) {
        close(pipefd[0]);
        SqlitePreferenceStore s(path);
        for (int i = 1;; ++i) {
            s.SetInt("key" + std::to_string(i % 50), i);
            s.SetInt("counter", i);
            // Acknowledge only after the write returned.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // With this end left open the draining read below would wait forever, since the pipe would
    // never report its end.
    close(pipefd[1]);
    int acknowledged = 0, v = 0;
    while (acknowledged < 300 && read(pipefd[0], &v, sizeof v) == sizeof v) acknowledged = v;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(pipefd[0], &v, sizeof v) == sizeof v) acknowledged = v;  // drain what was sent
    close(pipefd[0]);
    ASSERT_GE(acknowledged, 300);

    SqlitePreferenceStore reopened(path);
    ASSERT_TRUE(reopened.ok());
    // The child may have written further than its last acknowledgement, hence "at least" and not
    // "equal".
    EXPECT_GE(reopened.GetInt("counter"), acknowledged);
    for (int k = 0; k < 50; ++k) {
        // With 312 acknowledged and k = 20, 292 % 50 = 42, so that key was last written at 270.
        int last = acknowledged - ((acknowledged - k) % 50 + 50) % 50;  // last i with i % 50 == k
        EXPECT_GE(reopened.GetInt("key" + std::to_string(k)), last) << k;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fw::engine
