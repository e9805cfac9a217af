#pragma once
// The routines of a running application. Each started routine belongs to a behaviour: it runs at
// once up to its first wait and is then resumed once per frame, after Update, until it ends or
// is stopped. Stopping frees a routine at once, except the one running at that moment (a routine
// that stops itself or its owner), which is freed when it next suspends.
//
// Application owns one and stops a behaviour's routines when the behaviour is disabled or
// destroyed.
#include <cstdint>
#include <vector>

#include "platform/routine.h"

namespace fw::engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Null handle when the routine is empty or its owner is not active and enabled.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(Behaviour* owner, RoutineHandle handle);
    void StopAll(Behaviour* owner);
    // Resumes every routine whose wait is over; the ones started since the last tick join first.
    void Tick();
    // Frees every routine, running or not (the application shuts down).
    void Clear();

private:
    struct Entry {
        std::uint64_t id;
        Behaviour* owner;
        Routine::Handle handle;
        bool stopped = false;
    };
    void Dispose(Entry& e);
    // Stops owner's routine id, or all of owner's routines when id is 0.
    void StopMatching(Behaviour* owner, std::uint64_t id);

    std::vector<Entry> routines_;
    std::vector<Entry> started_;  // since the last tick
    std::uint64_t running_ = 0;   // id of the routine being stepped, 0 between steps
    std::uint64_t nextId_ = 1;
};

}  // namespace fw::engine
