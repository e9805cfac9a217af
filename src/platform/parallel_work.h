#pragma once
// Independent pieces of work spread over a few threads: building a track cuts into many pieces
// (terrain chunks, scenery tiles) that read only what they are given and write only their own
// result, so they run side by side while the player waits. A phone has four to eight cores, and
// the game keeps to at most four of them (the caller's own thread is one). Each piece writes its
// result into its own slot, so what comes out is the same, in the same order, whatever the
// number of threads; anything that touches the scene stays on the caller's thread afterwards.
#include <cstddef>
#include <functional>
#include <vector>

namespace fw::engine {

class ParallelWork {
public:
    // Runs work(i) for every i in [0, count) and returns once all have run. Pieces are handed out
    // one at a time to whichever thread is free. An exception thrown by a piece is thrown again
    // here after every thread has stopped (the pieces not yet started are skipped).
    static void For(std::size_t count, const std::function<void(std::size_t)>& work);

    // make(i) for every i in [0, count), run as For runs them; the results in the order of i.
    template <class Make>
    static auto Map(std::size_t count, Make make) {
        std::vector<decltype(make(std::size_t{}))> results(count);
        For(count, [&](std::size_t i) { results[i] = make(i); });
        return results;
    }

    // Threads For uses at most, the caller's included: the cores this process may run on,
    // capped at kMaxWorkers, or the limit set below.
    static int Workers();
    // Holds For to at most `limit` threads (1 runs everything on the caller's thread); 0 goes
    // back to Workers()'s own count.
    static void SetWorkerLimit(int limit);

    static constexpr int kMaxWorkers = 4;
};

}  // namespace fw::engine
