#pragma once
// The live list of nodes of one node type, kept by the Engine (Engine::GetNodeList).
//
// Iterating is safe while the list changes: nodes added during a loop are not visited by it,
// nodes removed during a loop are skipped from then on; the list tidies itself when the last
// iterator goes away. Do not keep a node reference past the loop or signal that handed it out.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/ecs/signal.h"

namespace fw::ecs {

namespace detail {
template <typename N>
class Family;
}

template <typename N>
class NodeList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = N;
        using difference_type = std::ptrdiff_t;
        using pointer = N*;
        using reference = N&;

        Iterator() = default;
        Iterator(const Iterator& other) : Iterator(other.list_, other.index_, other.limit_) {}
        Iterator& operator=(const Iterator& other) {
            if (this != &other) {
                Leave();
                list_ = other.list_;
                index_ = other.index_;
                limit_ = other.limit_;
                Enter();
            }
            return *this;
        }
        ~Iterator() { Leave(); }

        N& operator*() const { return *list_->slots_[index_].node; }
        N* operator->() const { return list_->slots_[index_].node.get(); }
        Iterator& operator++() {
            ++index_;
            SkipRemoved();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        friend class NodeList;
        Iterator(NodeList* list, std::size_t index, std::size_t limit)
            : list_(list), index_(index), limit_(limit) {
            Enter();
            SkipRemoved();
        }
        void Enter() {
            if (list_ != nullptr) ++list_->iterators_;
        }
        void Leave() {
            if (list_ != nullptr && --list_->iterators_ == 0) list_->Tidy();
        }
        void SkipRemoved() {
            while (index_ < limit_ && !list_->slots_[index_].live) ++index_;
        }

        NodeList* list_ = nullptr;
        std::size_t index_ = 0;
        std::size_t limit_ = 0;
    };

    NodeList() = default;
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;

    Iterator begin() { return Iterator(this, 0, slots_.size()); }
    Iterator end() { return Iterator(this, slots_.size(), slots_.size()); }

    std::size_t Size() const { return live_; }
    bool Empty() const { return live_ == 0; }
    // The first node, or null.
    N* Head() {
        for (auto& s : slots_) {
            if (s.live) return s.node.get();
        }
        return nullptr;
    }

    // Raised after a node joined the list / after it left it (the node is still readable).
    Signal<N&>& NodeAdded() { return nodeAdded_; }
    Signal<N&>& NodeRemoved() { return nodeRemoved_; }

private:
    template <typename>
    friend class detail::Family;

    struct Slot {
        std::shared_ptr<N> node;
        bool live;
    };

    void Add(std::shared_ptr<N> node) {
        N& ref = *node;
        slots_.push_back(Slot{std::move(node), true});
        ++live_;
        nodeAdded_.Emit(ref);
    }

    void Remove(const std::shared_ptr<N>& node) {
        for (auto& s : slots_) {
            if (s.node == node && s.live) {
                s.live = false;
                --live_;
                nodeRemoved_.Emit(*node);
                break;
            }
        }
        if (iterators_ == 0) Tidy();
    }

    void Tidy() {
        std::erase_if(slots_, [](const Slot& s) { return !s.live; });
    }

    std::vector<Slot> slots_;
    std::size_t live_ = 0;
    int iterators_ = 0;
    Signal<N&> nodeAdded_;
    Signal<N&> nodeRemoved_;
};

}  // namespace fw::ecs
