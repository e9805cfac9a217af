/*
 * Changes an entity's component map first and tells its engine, if it has one, afterwards, so the
 * engine reacts to a state that already holds.
 */
#include "platform/ecs/entity.h"

#include "platform/ecs/engine.h"
#include "platform/ecs/type_name.h"
#include "platform/log.h"

namespace fw::ecs {

void Entity::Store(std::type_index type, std::shared_ptr<void> component) {
    if (!component) {
        engine::Log::Error("Entity '{}': null {} component not added", name_, TypeName(type));
        return;
    }
    // emplace leaves an existing entry untouched, so the old component must go first or the new
    // one would be dropped.
    if (Has(type)) Remove(type);
    components_.emplace(type, std::move(component));
    if (engine_ != nullptr) engine_->ComponentAdded(*this, type);
}

bool Entity::Remove(std::type_index type) {
    auto it = components_.find(type);
    if (it == components_.end()) return false;
    // Nodes hold their own reference, so a node being dropped still reads the component.
    std::shared_ptr<void> removed = std::move(it->second);
    components_.erase(it);
    if (engine_ != nullptr) engine_->ComponentRemoved(*this, type);
    return true;
}

}  // namespace fw::ecs
