#pragma once
// Multicast events with the publisher as sender and an immutable argument record:
//
//   Event<LevelArgs> LevelStart;
//   LevelStart.Add(this, &Lobby::LevelController_LevelStart);     // by handler identity
//   LevelStart.Remove(this, &Lobby::LevelController_LevelStart);
//   auto c = LevelStart.Add([](void* sender, const LevelArgs& e) { ... });  // by connection
//   c.Disconnect();
//   LevelStart.Invoke(this, LevelArgs{3});
//
// Raising iterates a snapshot: handlers added during a raise are first called by the next one;
// a handler removed during a raise is not called any more, even later in that raise, so a
// handler never runs after its owner unsubscribed (and perhaps was destroyed).
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fw::engine {

// Base of every event argument record. Records are immutable: fields are set by the
// constructor and read through const members.
struct EventArgs {
    virtual ~EventArgs() = default;
};

namespace detail {

// Identity of a member-function handler: the object and the member function pointer's bytes.
struct HandlerKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> function{};
    bool set = false;
    bool operator==(const HandlerKey&) const = default;

    template <typename C, typename F>
    static HandlerKey Of(const C* object, F fn) {
        static_assert(sizeof(F) <= 2 * sizeof(void*));
        HandlerKey k;
        k.object = object;
        std::memcpy(k.function.data(), &fn, sizeof(F));
        k.set = true;
        return k;
    }
};

struct SlotBase {
    bool alive = true;
    HandlerKey key;
};

}  // namespace detail

// Handle of one subscription; Disconnect is safe after the event is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
    void Disconnect() {
        if (auto s = slot_.lock()) s->alive = false;
        slot_.reset();
    }
    bool connected() const {
        auto s = slot_.lock();
        return s && s->alive;
    }

private:
    std::weak_ptr<detail::SlotBase> slot_;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        c_.Disconnect();
        c_ = std::move(o.c_);
        return *this;
    }
    ~ScopedConnection() { c_.Disconnect(); }

private:
    Connection c_;
};

template <typename... Args>
class EventBase {
public:
    using Handler = std::function<void(void* sender, const Args&...)>;

    Connection Add(Handler handler) { return Push(std::move(handler), {}); }

    template <typename C>
    Connection Add(C* object, void (C::*fn)(void*, const Args&...)) {
        return Push([object, fn](void* s, const Args&... a) { (object->*fn)(s, a...); },
                    detail::HandlerKey::Of(object, fn));
    }
    // Removes the most recently added subscription of this object and member function.
    template <typename C>
    bool Remove(C* object, void (C::*fn)(void*, const Args&...)) {
        auto key = detail::HandlerKey::Of(object, fn);
        for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
            if ((*it)->alive && (*it)->key == key) {
                (*it)->alive = false;
                slots_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    void Remove(Connection& c) { c.Disconnect(); }

    void Invoke(void* sender, const Args&... args) const {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (auto& s : snapshot)
            if (s->alive) s->handler(sender, args...);
    }
    bool empty() const {
        for (auto& s : slots_)
            if (s->alive) return false;
        return true;
    }
    std::size_t count() const {
        std::size_t n = 0;
        for (auto& s : slots_) n += s->alive ? 1 : 0;
        return n;
    }
    void Clear() {
        for (auto& s : slots_) s->alive = false;
        slots_.clear();
    }
    ~EventBase() { Clear(); }

private:
    struct Slot : detail::SlotBase {
        Handler handler;
    };
    Connection Push(Handler h, detail::HandlerKey key) {
        // Drop subscriptions ended through their connection.
        std::erase_if(slots_, [](const auto& s) { return !s->alive; });
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(h);
        slot->key = key;
        slots_.push_back(slot);
        return Connection(std::weak_ptr<detail::SlotBase>(slot));
    }
    std::vector<std::shared_ptr<Slot>> slots_;
};

// Event<Args>: handlers take (sender, const Args&). Event<>: handlers take (sender).
template <typename Args = void>
class Event : public EventBase<Args> {};
template <>
class Event<void> : public EventBase<> {};

}  // namespace fw::engine
