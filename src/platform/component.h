#pragma once
// The base of everything attached to a game object: it knows its object and reaches the object's
// other components from there.
#include "platform/object.h"

#include <string>

namespace fw::engine {

class GameObject;
class Transform;

// Something attached to a game object. Components that take part in the frame loop derive from
// Behaviour; plain components (the transform, data holders) only belong to their object.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Application;
    GameObject* gameObject_ = nullptr;
};

}  // namespace fw::engine
