#pragma once
// Dependency injection by pulling: services are registered as singletons by type, and objects
// that need them resolve them in their Inject method.
//
//   Container services;
//   services.Register<AudioService, IAudio>(std::make_shared<AudioService>());  // owned
//   services.Register<SaveGame>(saveGameComponent);                             // not owned
//   services.InjectAll();           // every registered IInjectable pulls what it needs
//
//   class ShopScreen : public IInjectable {
//       void Inject(Container& c) override { audio_ = c.Resolve<IAudio>(); }
//       IAudio* audio_ = nullptr;
//   };
//   services.Inject(shopScreen);    // objects made later are injected by whoever makes them
//
// The idiom is two-phase: register everything first, then inject, so services may depend on one
// another in any order. Resolve hands out a plain pointer: the container (or the owner of a
// non-owned registration) keeps the object alive; a missing type resolves to null with a log
// line, TryResolve stays quiet for optional dependencies. A container may fall back to a parent
// (a scene's container to the application's). One container can be made the current one for
// code that has no other way to reach it.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fw::ecs {

class Container;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Container& container) = 0;
};

class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    // Stops being the current container.
    ~Container();

    // Registers `instance` under T and under each of the interface types As (bases of T).
    // Registering a type again replaces the earlier one, with a log line.
    template <typename T, typename... As>
    void Register(std::shared_ptr<T> instance) {
        static_assert((std::is_base_of_v<As, T> && ...), "interfaces must be bases of T");
        if (!instance) {
            RefuseNull(typeid(T));
            return;
        }
        const void* identity = instance.get();
        Store(typeid(T), identity, instance);
        (Store(typeid(As), identity, std::static_pointer_cast<As>(instance)), ...);
        if constexpr (std::is_base_of_v<IInjectable, T>) {
            RememberInjectable(identity, std::static_pointer_cast<IInjectable>(instance));
        }
    }
    // Registers an object the container does not own; its owner keeps it alive while registered.
    template <typename T, typename... As>
    void Register(T& instance) {
        Register<T, As...>(std::shared_ptr<T>(std::shared_ptr<T>{}, &instance));
    }

    // The instance registered as T (here or in a parent), or null with a log line.
    template <typename T>
    T* Resolve() const {
        void* found = Find(typeid(T));
        if (found == nullptr) LogMissing(typeid(T));
        return static_cast<T*>(found);
    }
    // As Resolve, without the log line.
    template <typename T>
    T* TryResolve() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    template <typename T>
    bool Has() const {
        return Find(typeid(T)) != nullptr;
    }
    // Removes the registration under T only (not its interfaces). False if there was none here.
    template <typename T>
    bool Unregister() {
        return Erase(typeid(T));
    }
    void Clear();

    // Lets `object` pull its dependencies.
    void Inject(IInjectable& object) { object.Inject(*this); }
    // Injects every registered IInjectable once, in the order registered.
    void InjectAll();

    void SetParent(Container* parent) { parent_ = parent; }
    Container* Parent() const { return parent_; }

    static Container* Current();
    static void SetCurrent(Container* container);

private:
    struct Entry {
        const void* identity;
        std::shared_ptr<void> instance;
    };
    struct Injectable {
        const void* identity;
        std::shared_ptr<IInjectable> object;
    };

    void Store(std::type_index type, const void* identity, std::shared_ptr<void> instance);
    void RememberInjectable(const void* identity, std::shared_ptr<IInjectable> object);
    void ForgetIfUnregistered(const void* identity);
    bool Erase(std::type_index type);
    void* Find(std::type_index type) const;
    static void RefuseNull(std::type_index type);
    static void LogMissing(std::type_index type);

    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<Injectable> injectables_;
    Container* parent_ = nullptr;
};

}  // namespace fw::ecs
