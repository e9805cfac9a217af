#pragma once
// A small multicast signal for the framework's own notifications (node added / removed).
// Emitting iterates a snapshot: handlers connected during an emit are first called by the next
// one, and a handler disconnected during an emit is not called any more.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fw::ecs {

template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Disconnect.
    std::size_t Connect(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{nextId_++, std::move(handler), true});
        slots_.push_back(slot);
        return slot->id;
    }

    void Disconnect(std::size_t id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->connected = false;
                slots_.erase(it);
                return;
            }
        }
    }

    void DisconnectAll() {
        for (auto& s : slots_) s->connected = false;
        slots_.clear();
    }

    std::size_t HandlerCount() const { return slots_.size(); }

    void Emit(Args... args) const {
        if (slots_.empty()) return;
        const auto snapshot = slots_;
        for (const auto& s : snapshot) {
            if (s->connected) s->handler(args...);
        }
    }

private:
    struct Slot {
        std::size_t id;
        Handler handler;
        bool connected;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    std::size_t nextId_ = 1;
};

}  // namespace fw::ecs
