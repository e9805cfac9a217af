#pragma once
// An entity: a name and a bag of components, at most one of each type. Components are plain
// types (no base class), stored by their exact type:
//
//   auto rider = engine.CreateEntity("rider");
//   rider->Add<Position>(0.0f, 0.0f);
//   rider->Get<Position>()->x += 1.0f;
//   rider->Remove<Position>();
//
// Entities are always held by std::shared_ptr (the engine and nodes share them). While an entity
// is in an engine, every Add and Remove updates the engine's node lists at once.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace fw::ecs {

class Engine;

class Entity : public std::enable_shared_from_this<Entity> {
public:
    explicit Entity(std::string name = {}) : name_(std::move(name)) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The engine the entity is in, or null.
    Engine* GetEngine() const { return engine_; }

    // Makes a component in place; an existing one of the same type is removed first (node lists
    // see a removal, then an addition).
    template <typename C, typename... Args>
    C& Add(Args&&... args) {
        return *AddInstance<C>(std::make_shared<C>(std::forward<Args>(args)...));
    }
    // Adds an existing component, stored as C (which may be a base of its real type). A null
    // component is logged and refused (null returned).
    template <typename C>
    C* AddInstance(std::shared_ptr<C> component) {
        C* raw = component.get();
        Store(typeid(C), std::move(component));
        return raw;
    }

    template <typename C>
    C* Get() const {
        auto it = components_.find(typeid(C));
        return it == components_.end() ? nullptr : static_cast<C*>(it->second.get());
    }
    template <typename C>
    std::shared_ptr<C> GetShared() const {
        auto it = components_.find(typeid(C));
        return it == components_.end() ? nullptr : std::static_pointer_cast<C>(it->second);
    }
    template <typename C>
    bool Has() const {
        return Has(typeid(C));
    }
    bool Has(std::type_index type) const { return components_.contains(type); }

    // Returns false if there was none.
    template <typename C>
    bool Remove() {
        return Remove(typeid(C));
    }
    bool Remove(std::type_index type);

    std::size_t ComponentCount() const { return components_.size(); }

private:
    friend class Engine;
    void Store(std::type_index type, std::shared_ptr<void> component);

    std::string name_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> components_;
    Engine* engine_ = nullptr;
};

}  // namespace fw::ecs
