#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/parallel_work.h"

namespace {

using fw::engine::ParallelWork;

// Holds the pool to a number of threads for one test and gives the default back after it.
class WorkerLimit {
public:
    explicit WorkerLimit(int limit) { ParallelWork::SetWorkerLimit(limit); }
    ~WorkerLimit() { ParallelWork::SetWorkerLimit(0); }
    WorkerLimit(const WorkerLimit&) = delete;
    WorkerLimit& operator=(const WorkerLimit&) = delete;
};

// Every piece runs once, and each writes only its own slot, whatever the number of threads and
// however few or many pieces there are.
TEST(ParallelWork, RunsEveryPieceExactlyOnce) {
    struct Case {
        int workers;
        std::size_t pieces;
    };
    for (Case c : {Case{1, 0}, Case{1, 5}, Case{2, 1}, Case{4, 3}, Case{4, 1000}, Case{3, 97}}) {
        SCOPED_TRACE(::testing::Message() << c.workers << " workers, " << c.pieces << " pieces");
        WorkerLimit limit(c.workers);
        std::vector<std::atomic<int>> runs(c.pieces);
        std::vector<std::size_t> written(c.pieces, 0);
        ParallelWork::For(c.pieces, [&](std::size_t i) {
            runs[i].fetch_add(1);
            written[i] = i * i;
        });
        for (std::size_t i = 0; i < c.pieces; ++i) {
            EXPECT_EQ(runs[i].load(), 1) << "piece " << i;
            EXPECT_EQ(written[i], i * i) << "piece " << i;
        }
        // Map hands each result back in the order of its piece.
        const std::vector<std::size_t> mapped =
            ParallelWork::Map(c.pieces, [](std::size_t i) { return i * i + 1; });
        ASSERT_EQ(mapped.size(), c.pieces);
        for (std::size_t i = 0; i < c.pieces; ++i) EXPECT_EQ(mapped[i], i * i + 1) << "piece " << i;
    }
}

// Two pieces that each wait for the other to have started: only done when they run side by side
// (run one after the other, the first gives up waiting and the test fails).
TEST(ParallelWork, PiecesRunSideBySide) {
    WorkerLimit limit(2);
    std::atomic<int> started{0};
    std::atomic<int> metTheOther{0};
    ParallelWork::For(2, [&](std::size_t) {
        started.fetch_add(1);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (started.load() < 2 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        if (started.load() == 2) metTheOther.fetch_add(1);
    });
    EXPECT_EQ(metTheOther.load(), 2);
}

TEST(ParallelWork, OneWorkerRunsEverythingInOrderOnTheCallersThread) {
    WorkerLimit limit(1);
    std::vector<std::size_t> order;
    std::set<std::thread::id> threads;
    ParallelWork::For(6, [&](std::size_t i) {
        order.push_back(i);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(threads, (std::set<std::thread::id>{std::this_thread::get_id()}));
}

// A piece that fails reaches the caller once every thread has stopped, and the pool is usable
// again afterwards.
TEST(ParallelWork, AFailingPieceReachesTheCaller) {
    for (int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        WorkerLimit limit(workers);
        std::atomic<int> running{0};
        EXPECT_THROW(
            ParallelWork::For(50,
                              [&](std::size_t i) {
                                  running.fetch_add(1);
                                  std::this_thread::sleep_for(std::chrono::microseconds(50));
                                  running.fetch_sub(1);
                                  if (i == 7) throw std::runtime_error("piece 7");
                              }),
            std::runtime_error);
        EXPECT_EQ(running.load(), 0) << "a thread still ran a piece after the call returned";
        std::atomic<int> after{0};
        ParallelWork::For(10, [&](std::size_t) { after.fetch_add(1); });
        EXPECT_EQ(after.load(), 10);
    }
}

TEST(ParallelWork, WorkersStayWithinWhatAPhoneHas) {
    EXPECT_GE(ParallelWork::Workers(), 1);
    EXPECT_LE(ParallelWork::Workers(), ParallelWork::kMaxWorkers);
}

}  // namespace
