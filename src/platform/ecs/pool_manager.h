#pragma once
// Object pools by key (a prefab name, an effect kind), so callers ask for "a wreck" and hand it
// back without holding the pool themselves:
//
//   PoolManager<std::string, GameObject*> pools;
//   pools.CreatePool("Wreck", {.create = ..., .onGet = activate, .reset = deactivate}, 4);
//   GameObject* w = pools.Get("Wreck");
//   pools.Release(w);            // the manager remembers which pool it came from
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "platform/ecs/object_pool.h"
#include "platform/log.h"

namespace fw::ecs {

template <typename Key, std::default_initializable T>
class PoolManager {
public:
    PoolManager() = default;
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    // Makes the pool for `key` and prewarms it. A key already taken keeps its pool (logged).
    ObjectPool<T>& CreatePool(const Key& key, PoolCallbacks<T> callbacks, std::size_t prewarm = 0,
                              std::size_t maxFree = 0) {
        auto [it, added] = pools_.try_emplace(key);
        if (!added) {
            engine::Log::Warning("PoolManager: pool {} exists already; kept", Describe(key));
            return *it->second;
        }
        it->second = std::make_unique<ObjectPool<T>>(std::move(callbacks), maxFree);
        if (prewarm > 0) it->second->Prewarm(prewarm);
        return *it->second;
    }

    bool HasPool(const Key& key) const { return pools_.contains(key); }
    ObjectPool<T>* GetPool(const Key& key) {
        auto it = pools_.find(key);
        return it == pools_.end() ? nullptr : it->second.get();
    }

    // An object from the pool of `key`; T{} (logged) for an unknown key.
    T Get(const Key& key) {
        ObjectPool<T>* pool = GetPool(key);
        if (pool == nullptr) {
            engine::Log::Error("PoolManager: no pool {}", Describe(key));
            return T{};
        }
        T item = pool->Get();
        if constexpr (PoolHashable<T>) {
            if (pool->Owns(item)) owners_.insert_or_assign(item, key);
        }
        return item;
    }

    bool Release(const Key& key, T item) {
        ObjectPool<T>* pool = GetPool(key);
        if (pool == nullptr) {
            engine::Log::Error("PoolManager: no pool {} to release into", Describe(key));
            return false;
        }
        const bool released = pool->Release(item);
        if constexpr (PoolHashable<T>) {
            if (released) owners_.erase(item);
        }
        return released;
    }

    // Back to the pool it came from.
    bool Release(T item) requires PoolHashable<T> {
        auto it = owners_.find(item);
        if (it == owners_.end()) {
            engine::Log::Error("PoolManager: released an object no pool handed out");
            return false;
        }
        Key key = it->second;
        return Release(key, std::move(item));
    }

    void Prewarm(const Key& key, std::size_t count) {
        if (ObjectPool<T>* pool = GetPool(key)) {
            pool->Prewarm(count);
        } else {
            engine::Log::Error("PoolManager: no pool {} to prewarm", Describe(key));
        }
    }

    // Drops a pool, destroying its free objects; objects still out are forgotten.
    void RemovePool(const Key& key) {
        auto it = pools_.find(key);
        if (it == pools_.end()) return;
        if constexpr (PoolHashable<T>) {
            std::erase_if(owners_, [&](const auto& o) { return o.second == key; });
        }
        pools_.erase(it);
    }
    void Clear() {
        pools_.clear();
        if constexpr (PoolHashable<T>) owners_.clear();
    }

private:
    static std::string Describe(const Key& key) {
        if constexpr (fmt::is_formattable<Key>::value) {
            return fmt::format("'{}'", key);
        } else {
            return "(unprintable key)";
        }
    }

    struct NoMap {};
    std::unordered_map<Key, std::unique_ptr<ObjectPool<T>>> pools_;
    [[no_unique_address]] std::conditional_t<PoolHashable<T>, std::unordered_map<T, Key>, NoMap>
        owners_;
};

}  // namespace fw::ecs
