#pragma once
// A node: the view of one entity through a fixed set of component types. A node type names the
// components it needs; the engine keeps a NodeList of one node per entity that has them all:
//
//   struct MoverNode : Node<Position, Velocity> {};
//   for (MoverNode& n : engine.GetNodeList<MoverNode>()) n.Get<Position>().x += ...;
//
// A node keeps its entity and components alive, so a node that is dropped during an iteration
// (its entity left, a component was removed) still reads valid data until the loop moves on.
#include <memory>
#include <tuple>
#include <typeindex>

#include "platform/ecs/entity.h"

namespace fw::ecs {

namespace detail {
template <typename N>
class Family;
}

template <typename... Components>
class Node {
    static_assert(sizeof...(Components) > 0, "a node needs at least one component type");

public:
    Entity& GetEntity() const { return *entity_; }
    std::shared_ptr<Entity> GetEntityShared() const { return entity_; }

    template <typename C>
    C& Get() const {
        return *std::get<std::shared_ptr<C>>(components_);
    }

    // Whether `entity` has every component this node needs.
    static bool Matches(const Entity& entity) { return (entity.template Has<Components>() && ...); }
    // Whether `type` is one of them.
    static bool Uses(std::type_index type) {
        return ((type == std::type_index(typeid(Components))) || ...);
    }

private:
    template <typename N>
    friend class detail::Family;

    void Bind(std::shared_ptr<Entity> entity) {
        components_ = std::make_tuple(entity->template GetShared<Components>()...);
        entity_ = std::move(entity);
    }

    std::shared_ptr<Entity> entity_;
    std::tuple<std::shared_ptr<Components>...> components_;
};

}  // namespace fw::ecs
