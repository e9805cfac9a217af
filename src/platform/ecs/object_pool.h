#pragma once
// A pool of reusable objects of one kind. T is whatever names a pooled object: a pointer, a
// std::shared_ptr, an engine object handle. The pool only stores and hands out those values;
// the callbacks decide what making, waking, resetting and letting go of one means:
//
//   ObjectPool<std::shared_ptr<Spark>> sparks({
//       .create = [] { return std::make_shared<Spark>(); },
//       .reset = [](auto& s) { s->life = 0.0f; },
//   });
//   auto s = sparks.Get();
//   sparks.Release(s);
//
// With a hashable T the pool knows what it handed out and refuses (logs) a release of anything
// else, which also catches releasing the same object twice.
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace fw::ecs {

template <typename T>
concept PoolHashable = requires(const T& a, const T& b) {
    { std::hash<T>{}(a) } -> std::convertible_to<std::size_t>;
    { a == b } -> std::convertible_to<bool>;
};

// Members carry default initialisers so designated initialisers may name only some of them.
template <typename T>
struct PoolCallbacks {
    // Makes a new object (required).
    std::function<T()> create{};
    // Before an object is handed out by Get (wake it: activate, show).
    std::function<void(T&)> onGet{};
    // When an object comes back, and for every prewarmed object (put it to rest: a clean state,
    // inactive).
    std::function<void(T&)> reset{};
    // When the pool lets a free object go: Clear, the pool's end, or a release beyond maxFree.
    std::function<void(T&)> destroy{};
};

template <std::default_initializable T>
class ObjectPool {
public:
    // `maxFree` bounds how many free objects are kept (0: no bound).
    explicit ObjectPool(PoolCallbacks<T> callbacks, std::size_t maxFree = 0)
        : callbacks_(std::move(callbacks)), maxFree_(maxFree) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Clear(); }

    // A free object if there is one, a new one otherwise; T{} (logged) without a create function.
    T Get() {
        T item{};
        if (!free_.empty()) {
            item = std::move(free_.back());
            free_.pop_back();
        } else if (callbacks_.create) {
            item = callbacks_.create();
            ++created_;
        } else {
            engine::Log::Error("ObjectPool: nothing free and no create function");
            return item;
        }
        if constexpr (PoolHashable<T>) out_.insert(item);
        ++active_;
        if (callbacks_.onGet) callbacks_.onGet(item);
        return item;
    }

    // Takes an object back. False (logged) if this pool did not hand it out.
    bool Release(T item) {
        if constexpr (PoolHashable<T>) {
            if (out_.erase(item) == 0) {
                engine::Log::Error("ObjectPool: released an object that is not out of this pool");
                return false;
            }
        }
        if (active_ > 0) --active_;
        if (callbacks_.reset) callbacks_.reset(item);
        if (maxFree_ != 0 && free_.size() >= maxFree_) {
            if (callbacks_.destroy) callbacks_.destroy(item);
            return true;
        }
        free_.push_back(std::move(item));
        return true;
    }

    // Creates objects until at least `count` are free, so the first Gets do not stall a frame.
    void Prewarm(std::size_t count) {
        if (!callbacks_.create) {
            engine::Log::Error("ObjectPool: cannot prewarm without a create function");
            return;
        }
        if (maxFree_ != 0 && count > maxFree_) count = maxFree_;
        while (free_.size() < count) {
            T item = callbacks_.create();
            ++created_;
            if (callbacks_.reset) callbacks_.reset(item);
            free_.push_back(std::move(item));
        }
    }

    // Lets every free object go; objects that are out stay out and may still come back.
    void Clear() {
        auto free = std::move(free_);
        free_.clear();
        if (callbacks_.destroy) {
            for (T& item : free) callbacks_.destroy(item);
        }
    }

    bool Owns(const T& item) const requires PoolHashable<T> { return out_.contains(item); }

    std::size_t FreeCount() const { return free_.size(); }
    std::size_t ActiveCount() const { return active_; }
    // Objects made so far (by Get and Prewarm).
    std::size_t CreatedCount() const { return created_; }

private:
    struct NoSet {};
    PoolCallbacks<T> callbacks_;
    std::size_t maxFree_;
    std::vector<T> free_;
    [[no_unique_address]] std::conditional_t<PoolHashable<T>, std::unordered_set<T>, NoSet> out_;
    std::size_t active_ = 0;
    std::size_t created_ = 0;
};

}  // namespace fw::ecs
