/*
 * Keeps the object hierarchy and converts poses between local and world space. Only the local
 * position, rotation and scale are stored; world values are worked out on request by walking up
 * the parents, so nothing cached can go stale. World setters convert into the parent's space and
 * then store the local value. Changes of pose or parent end in MarkChanged, which passes the news
 * down to the descendants.
 */
#include "platform/transform.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace fw::engine {

void Transform::MarkChanged() {
    hasChanged = true;
    // The clock is shared by all transforms and raised before use, so the first stamp given is 1
    // and 0 means never changed. Flag and stamp are set before the watch handler runs, so it
    // already sees them.
    changeStamp_ = ++changeClock_;
    NotifyWatch();
    for (Transform* c : children_) c->MarkChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform '{}': child index {} out of range ({} children)",
                   gameObject()->name(), index, childCount());
        return nullptr;
    }
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    // Without a slash the head is the whole path, so a bare name matches direct children only.
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() == head) {
            if (slash == std::string_view::npos) return c;
            // A miss goes on to the next child of the same name: with two children "a", "a/b" is
            // found even if only the second holds "b".
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child. SetParent relies on that to refuse
    // a transform as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    // Roots have no parent list, so their order comes from the scene.
    if (!parent_) {
        auto& roots = gameObject()->scene()->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // Clamped after the removal, so the index is the final place: moving A to 2 in A B C D gives B
    // C A D.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // One past the last place; the clamp in SetSiblingIndex brings it back to the end.
    SetSiblingIndex(parent_ ? parent_->childCount() : 0);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parents endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform '{}': cannot become a child of its own descendant '{}'",
                   gameObject()->name(), parent->gameObject()->name());
        return;
    }
    // The world pose and active state must be read before the links change, as they depend on the
    // old parents.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();

    GameObject* go = gameObject();
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::find(v.begin(), v.end(), this));
    } else {
        go->scene()->RemoveRoot(go);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        Scene* target = parent_->gameObject()->scene();
        // Compared only after the link is made; an object that loses its parent instead becomes a
        // root of the scene it is in.
        if (target != go->scene()) go->MoveToScene(target);
    } else {
        go->scene()->AddRoot(go);
    }

    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // World scale 6 under a parent of scale 2 gives local 3. On an axis where the parent's
            // scale is 0 the world value is kept, avoiding a division by zero.
            auto safe = [](float a, float b) { return b != 0.0f ? a / b : a; };
            localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
        } else {
            localScale_ = ws;
        }
    }
    // Needed even when the local pose is kept, because a new parent changes the world pose.
    MarkChanged();
    go->OnHierarchyActiveMayChange(wasActive);
}

void Transform::SetLocalPosition(Vector3 p) {
    if (!Vec3::IsFinite(p)) {
        Log::Error("Transform '{}': refused a non-finite position", gameObject()->name());
        return;
    }
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
    if (!Quat::IsFinite(q)) {
        Log::Error("Transform '{}': refused a non-finite rotation", gameObject()->name());
        return;
    }
    // Normalizing keeps rounding errors from building up over repeated rotations.
    localRotation_ = glm::normalize(q);
    MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
}
Vector3 Transform::localEulerAngles() const {
    return Quat::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(Vector3 d) {
    SetLocalRotation(Quat::Euler(d));
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the inverse of the parent goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const {
    return Quat::EulerAngles(rotation());
}
void Transform::SetEulerAngles(Vector3 d) {
    SetRotation(Quat::Euler(d));
}
Vector3 Transform::lossyScale() const {
    // Multiplied axis by axis, without regard to rotations between the levels.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    // SetPosition and SetRotation with one walk up the parents and one change, for the
    // physics writing every moving body's pose each step: the same arithmetic in the same order.
    const Transform* chain[32];
    int depth = 0;
    for (const Transform* a = parent_; a && depth < 32; a = a->parent_) chain[depth++] = a;
    // A full array may mean more ancestors than it holds, so 32 or more take the slower path; up
    // to 31 are handled below.
    if (depth == 32) {
        SetPosition(p);
        SetRotation(q);
        return;
    }
    Vector3 local = p;
    // The last entry of the chain is the root, so `above` starts with its rotation and the loop
    // multiplies in the lower ones.
    Quaternion above = depth > 0 ? chain[depth - 1]->localRotation_ : Quaternion(1, 0, 0, 0);
    auto safe = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    // Runs from the root down to the direct parent, undoing move, rotation and scale at each
    // level, as InverseTransformPoint does through recursion.
    for (int i = depth - 1; i >= 0; --i) {
        const Transform* a = chain[i];
        Vector3 v = glm::inverse(a->localRotation_) * (local - a->localPosition_);
        local = {safe(v.x, a->localScale_.x), safe(v.y, a->localScale_.y),
                 safe(v.z, a->localScale_.z)};
        if (i < depth - 1) above = above * a->localRotation_;
    }
    const Quaternion localQ = depth > 0 ? glm::inverse(above) * q : q;
    bool changed = false;
    // Position and rotation are judged apart: if one is refused, the other is still stored.
    if (!Vec3::IsFinite(local)) {
        Log::Error("Transform '{}': refused a non-finite position", gameObject()->name());
    } else {
        localPosition_ = local;
        changed = true;
    }
    if (!Quat::IsFinite(localQ)) {
        Log::Error("Transform '{}': refused a non-finite rotation", gameObject()->name());
    } else {
        localRotation_ = glm::normalize(localQ);
        changed = true;
    }
    if (changed) MarkChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Read from right to left: scale, then rotate, then move, the same order as TransformPoint.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(Matrix4x4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}
Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // With scale 2, position x 1 and no rotation, a point at x 3 lands at 3 * 2 + 1 = 7 in the
    // parent.
    Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undoes the outermost parent first, then this transform's steps in reverse: x 7 gives (7 - 1)
    // / 2 = 3. An axis of scale 0 gives 0.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safe = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safe(v.x, localScale_.x), safe(v.y, localScale_.y), safe(v.z, localScale_.z)};
}
Vector3 Transform::InverseTransformDirection(Vector3 d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(Vector3 v) const {
    // Subtracting the transformed origin removes the move, leaving rotation and scale.
    return TransformPoint(v) - TransformPoint(Vector3(0));
}
Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return InverseTransformPoint(v) - InverseTransformPoint(Vector3(0));
}

void Transform::Translate(Vector3 delta, Space space) {
    // TransformDirection only rotates, so the object's scale does not stretch the distance.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quat::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
    else
        SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object by the same rotation, so it keeps the same
    // side towards the point.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 f = target - position();
    // A target closer than about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (glm::dot(f, f) < 1e-12f) return;
    SetRotation(Quat::LookRotation(f, worldUp));
}

}  // namespace fw::engine
