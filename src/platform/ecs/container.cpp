/*
 * Maps each registered type to an instance and keeps a separate list, in order of first
 * registration, of the objects that InjectAll calls. Both hold shared pointers and are tied
 * together by identity, the address of the object as it was registered, so an object leaves the
 * injection list once its last type entry is gone. Lookups climb to the parent, while registering,
 * erasing and injecting touch this container alone.
 */
#include "platform/ecs/container.h"

#include <algorithm>

#include "platform/ecs/type_name.h"
#include "platform/log.h"

namespace fw::ecs {

using engine::Log;

namespace {
// Not an owning pointer; the destructor resets it so that it does not outlive its container.
Container* current = nullptr;
}  // namespace

Container::~Container() {
    if (current == this) current = nullptr;
}

void Container::Store(std::type_index type, const void* identity, std::shared_ptr<void> instance) {
    auto it = entries_.find(type);
    if (it == entries_.end()) {
        entries_.emplace(type, Entry{identity, std::move(instance)});
        return;
    }
    Log::Warning("Container: {} registered again; the new instance replaces the old",
                 TypeName(type));
    // Kept for comparison only: the assignment below may destroy the old object, so this address
    // must not be dereferenced.
    const void* old = it->second.identity;
    it->second = Entry{identity, std::move(instance)};
    ForgetIfUnregistered(old);
}

void Container::ForgetIfUnregistered(const void* identity) {
    // The object stays injectable while it is still registered under another type.
    const bool registered = std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e.second.identity == identity;
    });
    if (!registered) {
        std::erase_if(injectables_, [&](const Injectable& i) { return i.identity == identity; });
    }
}

void Container::RememberInjectable(const void* identity, std::shared_ptr<IInjectable> object) {
    // An object registered under one type and later under another is still injected once per pass.
    auto same = [identity](const Injectable& i) { return i.identity == identity; };
    if (std::none_of(injectables_.begin(), injectables_.end(), same)) {
        injectables_.push_back({identity, std::move(object)});
    }
}

bool Container::Erase(std::type_index type) {
    auto it = entries_.find(type);
    if (it == entries_.end()) return false;
    // Copied out first, because erasing invalidates the iterator.
    const void* identity = it->second.identity;
    entries_.erase(it);
    ForgetIfUnregistered(identity);
    return true;
}

void Container::Clear() {
    entries_.clear();
    injectables_.clear();
}

void* Container::Find(std::type_index type) const {
    for (const Container* c = this; c != nullptr; c = c->parent_) {
        auto it = c->entries_.find(type);
        // Each pointer was converted to its registered type before being stored, so the templates'
        // static_cast from void* is right even for a base whose address differs from the object's.
        if (it != c->entries_.end()) return it->second.instance.get();
    }
    return nullptr;
}

void Container::InjectAll() {
    // A copy: an Inject may register further services.
    const auto injectables = injectables_;
    // Objects registered during this loop are not in the copy and wait for the next InjectAll.
    for (const auto& i : injectables) i.object->Inject(*this);
}

void Container::RefuseNull(std::type_index type) {
    Log::Error("Container: null instance for {} not registered", TypeName(type));
}

void Container::LogMissing(std::type_index type) {
    Log::Error("Container: nothing registered as {}", TypeName(type));
}

Container* Container::Current() {
    return current;
}

void Container::SetCurrent(Container* container) {
    current = container;
}

}  // namespace fw::ecs
