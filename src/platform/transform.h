#pragma once
// Where an object is: its place in the hierarchy and its position, rotation and scale, local to
// its parent and in the world (x right, y up, z forward; Euler angles in degrees).
#include "platform/component.h"
#include "platform/mathf.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace fw::engine {

enum class Space { World, Self };

// Position, rotation and scale of an object, relative to its parent.
class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // Reparents; with worldPositionStays the world pose is kept, otherwise the local pose.
    // An object moved under a parent of another scene moves to that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct or nested child by name; "a/b" walks a path.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void SetForward(Vector3 f) { SetRotation(Quat::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const;
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    // Rotates by Euler angles (z, x, y order) in the object's own or the world frame.
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 worldUp = Vec3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vec3::up) {
        LookAt(target.position(), worldUp);
    }

    // Set on every change of this transform or an ancestor; whoever reads it clears it
    // (physics and rendering notice moved objects cheaply).
    bool hasChanged = false;

    // Raised on every change of this transform or an ancestor, never given twice in a run: a
    // reader that remembers it knows the world pose is as it was while the stamp stays the same.
    std::uint64_t changeStamp() const { return changeStamp_; }

    // A watched transform tells the watch handler of its next change (of itself, an ancestor
    // or its object's layer) once, and is then no longer watched. The physics world watches
    // the transforms of the static colliders it has stopped looking at every step.
    using WatchHandler = void (*)(Transform&);
    static void SetWatchHandler(WatchHandler handler) { watchHandler_ = handler; }
    void Watch() { watched_ = true; }

private:
    friend class GameObject;
    friend class Application;
    void MarkChanged();
    void NotifyWatch() {
        if (!watched_) return;
        watched_ = false;
        if (watchHandler_) watchHandler_(*this);
    }
    static inline WatchHandler watchHandler_ = nullptr;
    bool watched_ = false;
    static inline std::uint64_t changeClock_ = 0;
    std::uint64_t changeStamp_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
};

}  // namespace fw::engine
