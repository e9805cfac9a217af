// The game killed at any moment of a race (the phone's system ending a backgrounded app, a
// battery running out) loses nothing it had stored: the next start opens the same store, every
// record in it reads cleanly, and progress never goes back (finished level, upgrade levels,
// bicycles unlocked, adverts counted towards an unlock).
#include "app/program.h"
#include "contracts/game/cycle_id.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "progression/collection/bicycles_dictionary.h"
#include "progression/improvements/cycle_db.h"
#include "shell/profile/user_config.h"
#include "testkit/engine_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fw {
namespace {

namespace fs = std::filesystem;

// The profile as the next start finds it.
struct Snapshot {
    int finishedLevel = 0;
    std::map<CycleId, CycleModel> records;
    std::map<std::string, int> advertsWatched;  // per bicycle, towards its unlock
};

Snapshot Read(const fs::path& dataDir, std::vector<std::string>& faults) {
    engine::SqlitePreferenceStore store((dataDir / "prefs.db").string());
    Snapshot s;
    if (!store.ok()) {
        faults.push_back("the store does not open");
        return s;
    }
    s.finishedLevel = store.GetInt(UserConfig::keyFinishedLevelId, 0);
    if (store.GetInt(UserConfig::keyUserMoneyValue, 0) < 0) faults.push_back("negative wallet");
    for (CycleId id : AllCycleIds()) {
        const std::string name(kCycleIdNames.NameOrNumber(id));
        if (store.HasKey(name)) {
            testing::LogCapture log;
            s.records[id] = CycleDB::FromJson(id, store.GetString(name));
            if (!log.lines().empty()) faults.push_back("record " + name + ": " + log.lines()[0]);
        }
        const std::string rv = std::string(BicyclesDictionary::bicycleRVUnlockedPrefix) + name;
        if (store.HasKey(rv)) s.advertsWatched[name] = store.GetInt(rv, 0);
    }
    return s;
}

// Runs the game headless in a child process, racing on without end (an autoplayed run without
// --races ends by itself 2 s after its first ride), and kills it after `millis`; whether it was
// still running then (else `status` holds how it ended).
bool RunAndKill(const fs::path& dataDir, int millis, int& status) {
    const pid_t child = fork();
    if (child == 0) {
        const std::string dir = dataDir.string();
        std::vector<std::string> args{"freewheel", "--headless", "--autoplay", "--races", "0",
                                      "--frames",  "0",          "--data-dir", dir};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Nothing of the child's output is wanted in the test's log.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(2);
        _exit(RunProgram(static_cast<int>(args.size()), argv.data()));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(millis));
    status = 0;
    const bool running = waitpid(child, &status, WNOHANG) == 0;
    if (running) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return running;
}

TEST(KilledGame, LosesNothingItStoredAndProgressNeverGoesBack) {
    const fs::path dir = fs::temp_directory_path() / ("fw-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The moments are drawn, but the same ones every run: a failure can be repeated.
    engine::Xorshift128 moments(20261226);
    // A profile with progress to lose from the first kill on: three tracks finished, coins, an
    // upgraded bicycle.
    {
        engine::SqlitePreferenceStore seed((dir / "prefs.db").string());
        ASSERT_TRUE(seed.ok());
        seed.SetInt(UserConfig::keyFinishedLevelId, 3);
        seed.SetInt(UserConfig::keyUserMoneyValue, 5000);
        CycleModel upgraded;
        upgraded.maxSpeed = 2;
        upgraded.handling = 1;
        seed.SetString(std::string(kCycleIdNames.NameOrNumber(CycleId::Default)),
                       CycleDB::ToJson(upgraded));
    }
    std::vector<std::string> seedFaults;
    Snapshot before = Read(dir, seedFaults);
    ASSERT_TRUE(seedFaults.empty()) << seedFaults.front();
    ASSERT_EQ(before.finishedLevel, 3);
    ASSERT_EQ(before.records.count(CycleId::Default), 1u);
    for (int round = 0; round < 3; ++round) {
        const int millis = moments.Range(2000, 10000);
        int status = 0;
        const bool running = RunAndKill(dir, millis, status);
        std::vector<std::string> faults;
        const Snapshot after = Read(dir, faults);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(millis) +
                     " ms");
        // An endless run never ends by itself: a run that did was stopped by a fault.
        EXPECT_TRUE(running) << "the run ended by itself, status " << status;
        EXPECT_TRUE(faults.empty()) << faults.front();
        EXPECT_GE(after.finishedLevel, before.finishedLevel);
        for (const auto& [id, was] : before.records) {
            ASSERT_TRUE(after.records.count(id)) << "a stored bicycle record vanished";
            const CycleModel& now = after.records.at(id);
            EXPECT_GE(now.maxSpeed, was.maxSpeed);
            EXPECT_GE(now.handling, was.handling);
            EXPECT_GE(now.finishBonus, was.finishBonus);
        }
        for (const auto& [name, watched] : before.advertsWatched)
            EXPECT_GE(after.advertsWatched.count(name) ? after.advertsWatched.at(name) : 0,
                      watched);
        before = after;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fw
