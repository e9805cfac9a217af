/*
 * Gives each matching entity one node, held both in a map by entity address and in the list that
 * callers iterate. Additions lead to EntityAdded and removals to Drop, which change the two
 * together.
 */
#pragma once
// Keeps one node type's list in step with the engine's entities and their components.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/ecs/entity.h"
#include "platform/ecs/node_list.h"

namespace fw::ecs::detail {

class FamilyBase {
public:
    virtual ~FamilyBase() = default;
    virtual void EntityAdded(const std::shared_ptr<Entity>& entity) = 0;
    virtual void EntityRemoved(Entity& entity) = 0;
    virtual void ComponentAdded(const std::shared_ptr<Entity>& entity, std::type_index type) = 0;
    virtual void ComponentRemoved(Entity& entity, std::type_index type) = 0;
};

template <typename N>
class Family final : public FamilyBase {
public:
    NodeList<N>& List() { return list_; }

    void EntityAdded(const std::shared_ptr<Entity>& entity) override {
        // With Node<Position, Velocity>, Position alone fails Matches; adding Velocity later makes
        // the node, and a repeated call finds it and stops.
        if (nodes_.contains(entity.get()) || !N::Matches(*entity)) return;
        auto node = std::make_shared<N>();
        node->Bind(entity);
        nodes_.emplace(entity.get(), node);
        list_.Add(std::move(node));
    }
    void EntityRemoved(Entity& entity) override { Drop(entity); }
    void ComponentAdded(const std::shared_ptr<Entity>& entity, std::type_index type) override {
        if (N::Uses(type)) EntityAdded(entity);
    }
    void ComponentRemoved(Entity& entity, std::type_index type) override {
        // A node needs all of its types, so losing one ends the match without asking Matches
        // again.
        if (N::Uses(type)) Drop(entity);
    }

private:
    void Drop(Entity& entity) {
        auto it = nodes_.find(&entity);
        if (it == nodes_.end()) return;
        std::shared_ptr<N> node = std::move(it->second);
        // Gone from the map before list_.Remove signals, so a handler that removes another
        // component finds no node to drop twice.
        nodes_.erase(it);
        list_.Remove(node);
    }

    NodeList<N> list_;
    std::unordered_map<const Entity*, std::shared_ptr<N>> nodes_;
};

}  // namespace fw::ecs::detail
