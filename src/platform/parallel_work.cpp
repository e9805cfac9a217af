/*
 * Splits a counted job between the calling thread and a few short-lived helpers. The threads share
 * one counter of pieces and one failure flag, and each takes the next index until the count is
 * used up or a piece throws. The caller works in the same loop, then joins the helpers before it
 * returns or rethrows.
 */
#include "platform/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace fw::engine {
namespace {

std::atomic<int> workerLimit{0};

// The cores this process may run on (a pinned process gets fewer than the machine has).
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

int ParallelWork::Workers() {
    const int limit = workerLimit.load(std::memory_order_relaxed);
    if (limit > 0) return limit;
    // Counted once, on the first call without a limit; a later change of affinity is not noticed.
    static const int cores = std::min(UsableCores(), kMaxWorkers);
    return cores;
}

void ParallelWork::SetWorkerLimit(int limit) {
    workerLimit.store(std::max(limit, 0), std::memory_order_relaxed);
}

void ParallelWork::For(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    // Never more threads than pieces: 3 pieces on 4 cores use 3 threads.
    const std::size_t threads = std::min(static_cast<std::size_t>(Workers()), count);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    auto run = [&] {
        for (;;) {
            if (failed.load(std::memory_order_relaxed)) return;
            // Each index goes to exactly one thread. Relaxed order is enough, as join() makes the
            // helpers' results visible to the caller.
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count) return;
            try {
                work(i);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                // Only the first exception is kept.
                if (!error) error = std::current_exception();
                failed.store(true, std::memory_order_relaxed);
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    // A thread the system will not give is work the others take over.
    try {
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
    } catch (const std::system_error&) {
    }
    run();
    for (std::thread& helper : helpers) helper.join();
    if (error) std::rethrow_exception(error);
}

}  // namespace fw::engine
