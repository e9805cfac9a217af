/*
 * Compares the collider pairs touching after a step with the contacts still open and tells
 * behaviours what changed. AfterStep has Gather build one sorted entry per pair, then walks that
 * list alongside the ordered map open_ to sort pairs into new, lasting and ended. Deliver presents
 * a pair to one side and then the other, and DeliverTo calls the behaviours found there. Callbacks
 * may end contacts or destroy objects, so references and open entries are checked again between
 * calls.
 */
#include "platform/physics/contact_tracker.h"

#include "platform/component_cast.h"
#include "platform/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace fw::physics {

using engine::Vector3;

// Leaves touches_ with one entry per touching pair in ascending key order, and points_ with their
// points in the same order. The walk in AfterStep relies on the keys being both sorted and unique.
void ContactTracker::Gather() {
    touches_.clear();
    points_.clear();
    btCollisionDispatcher& dispatcher = *world_.dispatcher_;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        // Points the narrow phase made carry both colliders; Bullet's speculative points for
        // fast bodies carry none and do not count as touching.
        Collider* a = nullptr;
        Collider* b = nullptr;
        // The first point whose two slots both resolve names the pair for the whole manifold;
        // points that name another pair are dropped in the loop further down.
        for (int k = 0; k < n && !a; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            Collider* ca = world_.ColliderOfSlot(BulletTags::DecodeSlot(p.m_index0));
            Collider* cb = world_.ColliderOfSlot(BulletTags::DecodeSlot(p.m_index1));
            if (ca && cb) {
                a = ca;
                b = cb;
            }
        }
        // Either no point led to two colliders, or both slots led to the same one, which is no
        // contact.
        if (!a || a == b) continue;
        // The Bullet object a collider is part of.
        auto object = [](const Collider* c) -> const btCollisionObject* {
            if (c->inWorld_) return c->object_.get();
            return c->owner_ ? c->owner_->body_.get() : nullptr;
        };
        // Lines a up with body 0 of the manifold and b with body 1. The slots read from each point
        // below are exchanged in the same way, or none would match.
        bool swapped = object(a) == m->getBody1() && object(b) == m->getBody0();
        if (swapped) std::swap(a, b);
        // Bullet keeps manifolds from step to step, so a pair may still hold points after its
        // filtering changed. Asking again here drops such a pair, and an open contact then gets
        // its exit.
        if (!world_.PairAllowed(a, b)) continue;
        if (!m->getBody0()->checkCollideWith(m->getBody1())) continue;
        const bool trigger = a->cachedTrigger_ || b->cachedTrigger_;
        std::size_t first = points_.size();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            int s0 = BulletTags::DecodeSlot(p.m_index0), s1 = BulletTags::DecodeSlot(p.m_index1);
            if (swapped) std::swap(s0, s1);
            if (s0 != a->slot_ || s1 != b->slot_) continue;
            // A trigger holds what overlaps it; a collision also counts the near contacts
            // Bullet keeps within its small contact distance.
            if (trigger && p.getDistance() > 0.0f) continue;
            ContactPoint cp;
            cp.point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0.
            cp.normal = ToGlm(swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            cp.separation = p.getDistance();
            cp.impulse = p.getAppliedImpulse();
            cp.thisCollider = a;
            cp.otherCollider = b;
            points_.push_back(cp);
        }
        std::size_t count = points_.size() - first;
        // All points can be filtered out, as when a trigger's points all have a positive distance.
        // The pair then does not count as touching.
        if (count == 0) continue;
        // Seen from the collider with the smaller id, which leads the key.
        if (a->GetInstanceID() > b->GetInstanceID()) {
            for (std::size_t k = first; k < first + count; ++k) {
                points_[k].normal = -points_[k].normal;
                std::swap(points_[k].thisCollider, points_[k].otherCollider);
            }
            // Colliders with ids 40 and 12 get the key {12, 40} whichever of them came first in
            // the manifold, so the pair finds the same entry in open_ at each step.
            std::swap(a, b);
        }
        touches_.push_back(
            Touch{{a->GetInstanceID(), b->GetInstanceID()}, a, b, trigger, first, count});
    }
    // By pair, manifolds of one pair in the order Bullet holds them (their points come in that
    // order, so `first` breaks the ties as a stable sort would, without its buffer).
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.key < y.key || (x.key == y.key && x.first < y.first);
    });
    // One entry per pair, its points side by side.
    std::vector<ContactPoint>& merged = mergedPoints_;
    merged.clear();
    std::vector<Touch>& pairs = mergedTouches_;
    pairs.clear();
    // Entries with equal keys are neighbours after the sort. Given keys K, K, L with 2, 1 and 4
    // points, K becomes first 0, count 3 and L becomes first 3, count 4. The old `first` indexes
    // points_, the new one indexes merged.
    for (std::size_t i = 0; i < touches_.size();) {
        Touch t = touches_[i];
        t.first = merged.size();
        std::size_t j = i;
        for (; j < touches_.size() && touches_[j].key == t.key; ++j)
            merged.insert(merged.end(), points_.begin() + touches_[j].first,
                          points_.begin() + touches_[j].first + touches_[j].count);
        t.count = merged.size() - t.first;
        pairs.push_back(t);
        i = j;
    }
    touches_.swap(pairs);
    points_.swap(merged);
}

// The walk only records what happened; nothing is delivered until it is over, because a callback
// that reaches EndContactsOf would erase entries from open_ under the iterator. Enters go out
// first, then stays, then exits.
void ContactTracker::AfterStep() {
    Gather();
    std::vector<std::size_t>& enters = enters_;
    std::vector<std::size_t>& stays = stays_;
    std::vector<Open>& exits = exits_;
    enters.clear();
    stays.clear();
    exits.clear();
    auto it = open_.begin();
    std::size_t ti = 0;
    // Both sequences ascend by key, so comparing their heads is enough. With {1,2} and {3,4} open
    // and {3,4} and {5,6} touching, {1,2} exits, {3,4} stays and {5,6} enters.
    while (it != open_.end() || ti < touches_.size()) {
        if (ti < touches_.size() && (it == open_.end() || touches_[ti].key < it->first)) {
            const Touch& t = touches_[ti];
            // The new key belongs right before `it`, which makes it the ideal hint, and inserting
            // into a map leaves `it` valid.
            open_.emplace_hint(it, t.key, Open{t.a, t.b, t.trigger, false});
            enters.push_back(ti++);
        } else if (ti >= touches_.size() || it->first < touches_[ti].key) {
            exits.push_back(it->second);
            it = open_.erase(it);
        } else {
            const Touch& t = touches_[ti];
            if (it->second.trigger != t.trigger) {
                // A collider that became (or stopped being) a trigger starts a new contact.
                exits.push_back(it->second);
                it->second = Open{t.a, t.b, t.trigger, false};
                enters.push_back(ti);
            } else {
                stays.push_back(ti);
            }
            ++it;
            ++ti;
        }
    }
    // Callbacks may end contacts (a disabled collider) or add colliders; each delivery checks
    // the pair is still open.
    for (std::size_t i : enters) {
        const Touch t = touches_[i];
        auto o = open_.find(t.key);
        if (o == open_.end() || o->second.entered || !o->second.a || !o->second.b) continue;
        // Set before the call: if the callback disables one of the colliders, EndContactsOf must
        // find the contact entered, or it would close it without an exit.
        o->second.entered = true;
        Deliver(Phase::Enter, t.a, t.b, t.trigger, t.first, t.count);
    }
    for (std::size_t i : stays) {
        const Touch t = touches_[i];
        auto o = open_.find(t.key);
        if (o == open_.end() || !o->second.entered || !o->second.a || !o->second.b) continue;
        Deliver(Phase::Stay, t.a, t.b, t.trigger, t.first, t.count);
    }
    // These entries are no longer in open_, so EndContactsOf cannot report them a second time. One
    // whose enter never went out stays silent. An exit carries no contact points, hence the empty
    // range.
    for (const Open& e : exits)
        if (e.entered && e.a && e.b) Deliver(Phase::Exit, e.a.Get(), e.b.Get(), e.trigger, 0, 0);
    // Lets go of the collider references now instead of holding them until the next step.
    exits.clear();
}

// Removes all entries of the collider before the first callback runs, so a callback that ends more
// contacts meets a map nobody is iterating. With `deliver` false the contacts close silently.
void ContactTracker::EndContactsOf(Collider* c, bool deliver) {
    std::vector<Open> ended;
    for (auto it = open_.begin(); it != open_.end();) {
        if (it->second.a.Get() == c || it->second.b.Get() == c) {
            if (it->second.entered) ended.push_back(it->second);
            it = open_.erase(it);
        } else {
            ++it;
        }
    }
    if (!deliver) return;
    for (const Open& e : ended)
        if (e.a && e.b) Deliver(Phase::Exit, e.a.Get(), e.b.Get(), e.trigger, 0, 0);
}

// A collider without a simulated body counts as still. A dynamic body answers with the velocity
// stored for the step, since the solver has already changed the one Bullet would report.
Vector3 ContactTracker::VelocityOf(const Collider* c) {
    const Rigidbody* rb = c->owner_;
    if (!rb || !rb->Simulated()) return Vector3(0.0f);
    if (rb->bulletKinematic_) return ToGlm(rb->body_->getLinearVelocity());
    return rb->preStepVelocity_;
}

namespace {

using Contact = engine::Behaviour::Contact;

// Whether a behaviour on the collider's object or on its body's object, the two places a
// contact is told to, would act on the callback now.
bool Heard(const Collider* c, Contact callback) {
    const engine::GameObject* objects[2] = {c->gameObject(), nullptr};
    if (const Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != objects[0])
        objects[1] = rb->gameObject();
    for (const engine::GameObject* go : objects) {
        if (!go) continue;
        for (const auto& component : go->components())
            if (const auto* b = engine::ComponentCast<engine::Behaviour>::Of(component.get());
                b && b->Hears(callback) && b->isActiveAndEnabled())
                return true;
    }
    return false;
}

}  // namespace

void ContactTracker::Deliver(Phase phase, Collider* a, Collider* b, bool trigger, std::size_t first,
                             std::size_t count) {
    // A side nobody would hear is skipped, records and all. The second side is asked after the
    // first was told, whose callbacks may have woken a listener there.
    Contact callback = trigger ? Contact::TriggerExit : Contact::CollisionExit;
    if (phase == Phase::Enter)
        callback = trigger ? Contact::TriggerEnter : Contact::CollisionEnter;
    else if (phase == Phase::Stay)
        callback = trigger ? Contact::TriggerStay : Contact::CollisionStay;
    const bool toA = Heard(a, callback);
    if (!toA && !Heard(b, callback)) return;
    // These show after the first side's callbacks whether either collider was destroyed, in which
    // case the second side is not told.
    engine::Ref<Collider> ra(a), rb(b);
    if (trigger) {
        if (toA) DeliverTo(phase, a, b, true, nullptr);
        if (ra && rb && Heard(b, callback)) DeliverTo(phase, b, a, true, nullptr);
        return;
    }
    // A view straight into points_, so that vector must stay unchanged while the callbacks run.
    std::span<const ContactPoint> mine(points_.data() + first, count);
    // Read once, before any callback can change or destroy a body, so both sides get the same
    // speeds. With va 1 and vb 4 along an axis, a sees 3 and b sees -3.
    Vector3 va = VelocityOf(a), vb = VelocityOf(b);
    Vector3 impulse(0.0f);
    // Two points with normal (0, 1, 0) and impulses 2 and 3 add up to (0, 5, 0); an exit, having
    // no points, reports zero.
    for (const ContactPoint& p : mine) impulse += p.normal * p.impulse;
    if (toA) {
        Collision seen(a, b, mine, vb - va, impulse);
        DeliverTo(phase, a, b, false, &seen);
    }
    if (!ra || !rb || !Heard(b, callback)) return;
    // A copy, because points_ must keep the view from a. It outlives the call below, which the
    // span inside `seen` needs.
    std::vector<ContactPoint> theirs(mine.begin(), mine.end());
    for (ContactPoint& p : theirs) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    Collision seen(b, a, theirs, va - vb, -impulse);
    DeliverTo(phase, b, a, false, &seen);
}

void ContactTracker::DeliverTo(Phase phase, Collider* self, Collider* other, bool trigger,
                               const Collision* collision) {
    engine::GameObject* objects[2] = {self->gameObject(), nullptr};
    // The body's object is added only when it differs from the collider's, or its behaviours would
    // be called twice.
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != objects[0])
        objects[1] = rb->gameObject();
    // Collected before the first call, since a callback may add or remove components and upset a
    // loop over the live list.
    std::vector<engine::Ref<engine::Behaviour>> receivers;
    for (engine::GameObject* go : objects) {
        if (!go) continue;
        for (auto& component : go->components())
            if (auto* b = engine::ComponentCast<engine::Behaviour>::Of(component.get()))
                receivers.emplace_back(b);
    }
    engine::Ref<Collider> otherRef(other);
    for (auto& ref : receivers) {
        engine::Behaviour* b = ref.Get();
        // Callbacks receive `other` by reference, so once it is destroyed the remaining receivers
        // are passed over.
        if (!otherRef) return;
        // Checked right before the call, as an earlier receiver may have disabled or destroyed
        // this one.
        if (!b || !b->isActiveAndEnabled()) continue;
        if (trigger) {
            switch (phase) {
                case Phase::Enter:
                    b->OnTriggerEnter(*other);
                    break;
                case Phase::Stay:
                    b->OnTriggerStay(*other);
                    break;
                case Phase::Exit:
                    b->OnTriggerExit(*other);
                    break;
            }
        } else {
            switch (phase) {
                case Phase::Enter:
                    b->OnCollisionEnter(*collision);
                    break;
                case Phase::Stay:
                    b->OnCollisionStay(*collision);
                    break;
                case Phase::Exit:
                    b->OnCollisionExit(*collision);
                    break;
            }
        }
    }
}

}  // namespace fw::physics
