#pragma once
// Base of everything that lives in a scene, and the weak handle other objects hold to it.
#include <memory>
#include <string>
#include <type_traits>

namespace fw::engine {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectAnchor {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // Destroys a game object (with its children) or a component at the end of the frame.
    static void Destroy(Object* object);
    // Destroys at once; for engine internals and tools, not for gameplay code.
    static void DestroyImmediate(Object* object);

    const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }
    // True once Destroy was called, even before the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    void MarkDead() { anchor_->alive = false; }

private:
    friend class Application;
    std::string name_;
    int instanceId_;
    bool destroyRequested_ = false;
    std::shared_ptr<ObjectAnchor> anchor_;
};

// A weak handle: reads as null once its target has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return (anchor_ && anchor_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        anchor_.reset();
        if (target) {
            if (auto* obj = dynamic_cast<const Object*>(target))
                anchor_ = obj->anchor();
            else
                ptr_ = nullptr;
        }
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace fw::engine
