/*
 * Owns the coroutine frames of started routines and steps them once per Tick. Start runs a routine
 * to its first wait and parks it in started_; the next Tick moves it to routines_. Stopping may
 * happen from inside a routine, so entries are marked or emptied first and removed from the list
 * later.
 */
#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace fw::engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& e : routines_) Dispose(e);
    for (auto& e : started_) Dispose(e);
    routines_.clear();
    started_.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner->isActiveAndEnabled()) {
        Log::Warning("Routine on '{}' not started: the behaviour is inactive",
                     owner->gameObject()->name());
        return {};
    }
    std::uint64_t id = nextId_++;
    Routine::Handle h = routine.Release();
    // Listed before its first step, so the routine can already be found if it stops itself.
    started_.push_back(Entry{id, owner, h});
    // Runs at once up to its first wait.
    std::uint64_t previous = running_;
    running_ = id;
    bool finished = Routine::Step(h);
    running_ = previous;
    // Searched again by id, since routines started during the step may have reallocated the
    // vector.
    for (auto it = started_.begin(); it != started_.end(); ++it) {
        if (it->id == id) {
            if (finished || it->stopped) {
                Dispose(*it);
                started_.erase(it);
            }
            break;
        }
    }
    return RoutineHandle{id};
}

void RoutineScheduler::Dispose(Entry& e) {
    e.stopped = true;
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void RoutineScheduler::StopMatching(Behaviour* owner, std::uint64_t id) {
    // A routine is freed at once unless it is the one running now, which is freed when it
    // next suspends.
    auto stop = [&](std::vector<Entry>& list) {
        for (auto& e : list) {
            if (e.owner != owner || (id != 0 && e.id != id) || !e.handle) continue;
            if (e.id == running_)
                e.stopped = true;
            else
                Dispose(e);
        }
    };
    stop(routines_);
    stop(started_);
}

void RoutineScheduler::Stop(Behaviour* owner, RoutineHandle handle) {
    // Zero means all of the owner's routines in StopMatching, so an empty handle must not get
    // through.
    if (handle.id != 0) StopMatching(owner, handle.id);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    StopMatching(owner, 0);
}

void RoutineScheduler::Tick() {
    // Handles do not own their frames, so copying entries and clearing the list frees nothing.
    // Routines started during the loop below land in started_ and wait for the next Tick.
    for (auto& e : started_) routines_.push_back(e);
    started_.clear();
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].stopped || !routines_[i].handle) continue;
        std::uint64_t previous = running_;
        running_ = routines_[i].id;
        bool finished = Routine::Step(routines_[i].handle);
        running_ = previous;
        if (finished) routines_[i].stopped = true;
    }
    // Also frees a routine that stopped itself, now that it is suspended.
    for (auto& e : routines_)
        if (e.stopped) Dispose(e);
    std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

}  // namespace fw::engine
