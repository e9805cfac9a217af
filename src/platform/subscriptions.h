#pragma once
// The connections a subscriber holds, as one list that ends them all. A behaviour keeps one as a
// field, fills it in OnEnable and clears it in OnDisable; whatever is still connected ends when
// the list is destroyed, so no handler outlives the object it calls:
//
//   subscriptions.Add(player->Die(), this, &Camera::Player_Die);
//   subscriptions += sceneManager->SceneLoadComplete().Add([this](void*, const SceneLoadArgs&) {});
//   subscriptions.Clear();
//
// Every entry ends on the event it was added to, even after the field that named the publisher
// was pointed elsewhere, and a publisher destroyed first leaves an entry with nothing to end.
// Adding the same handler twice subscribes it twice, as on the event itself; Clear ends both.
#include "platform/event.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace fw::engine {

class Subscriptions {
public:
    Subscriptions() = default;
    // A copy would end the same connections twice, or keep them after the original cleared.
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    // Subscribes object's member function fn to event, by handler identity as Event::Add does.
    template <typename E, typename C, typename F>
    void Add(E& event, C* object, F fn) {
        *this += event.Add(object, fn);
    }

    Subscriptions& operator+=(Connection connection) {
        // Entries ended elsewhere (their event gone, or disconnected) are forgotten here, so a
        // list that lives across many publishers does not grow with each of them.
        std::erase_if(connections_, [](const Connection& c) { return !c.connected(); });
        connections_.push_back(std::move(connection));
        return *this;
    }

    // Ends every connection; a handler ended during a raise is not called later in it.
    void Clear() {
        auto ending = std::exchange(connections_, {});
        for (auto& c : ending) c.Disconnect();
    }

    // The connections still live.
    std::size_t count() const {
        std::size_t n = 0;
        for (const auto& c : connections_) n += c.connected() ? 1 : 0;
        return n;
    }
    bool empty() const { return count() == 0; }

private:
    std::vector<Connection> connections_;
};

}  // namespace fw::engine
