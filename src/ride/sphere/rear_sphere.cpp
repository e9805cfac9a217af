/*
 * Draws a marker along behind the ride sphere. While the sphere is active, Update eases the marker
 * toward a point FollowDistance from it whenever the gap is larger, quickly on the ground and
 * slowly in the air. Stop starts a separate routine that settles the marker behind the sphere and
 * calls back once their heights agree.
 */
#include "ride/sphere/rear_sphere.h"

#include "platform/time.h"
#include "platform/transform.h"

#include <cmath>
#include <utility>

namespace fw {

using engine::Vector3;
namespace Vec3 = engine::Vec3;

void RearSphere::OnEnable() {
    if (TargetSphereController)
        subscriptions.Add(TargetSphereController->ChangeActiveStatus(), this,
                          &RearSphere::TrackSphere_ChangeActiveStatus);
}

void RearSphere::OnDisable() {
    subscriptions.Clear();
}

void RearSphere::TrackSphere_ChangeActiveStatus(void*, const PlayerSphereStatusArgs& e) {
    isActive = e.IsActive();
}

void RearSphere::Update() {
    if (!isActive || !TargetSphereController) return;
    const Vector3 rear = transform()->position();
    const Vector3 ride = TargetSphereController->Position();
    const float dt = engine::Time::deltaTime();
    if (TargetSphereController->IsGrounded()) {
        // A shorter gap is left alone. With a distance of 2 and a gap of 3, the target lies 1
        // metre nearer, and a frame of 0.02 s covers a fifth of the way.
        if (Vec3::Distance(rear, ride) > FollowDistance) {
            const Vector3 target = ride + Vec3::Normalized(rear - ride) * FollowDistance;
            transform()->SetPosition(Vec3::Slerp(rear, target, dt * 10.0f));
        }
    } else {
        // In the air only the horizontal distance counts, and the marker keeps the rider's height.
        if (Vec3::Distance(Vector3(rear.x, ride.y, rear.z), ride) > FollowDistance) {
            Vector3 target = ride + Vec3::Normalized(rear - ride) * FollowDistance;
            target.y = ride.y;
            transform()->SetPosition(Vec3::Slerp(rear, target, dt * 1.0f));
        }
    }
}

Vector3 RearSphere::Position() const {
    return transform()->position();
}

void RearSphere::Stop(std::function<void()> callback) {
    onCompleteCallback = std::move(callback);
    Vector3 rear = transform()->position();
    Vector3 ride = TargetSphereController ? TargetSphereController->Position() : rear;
    rear.y = 0.0f;
    ride.y = 0.0f;
    Vector3 direction = Vec3::Normalized(ride - rear);
    // Without a sphere, or with both at the same horizontal spot, there is no direction to keep,
    // so the world's forward axis stands in.
    if (direction == Vector3(0.0f)) direction = Vec3::forward;
    // A second call replaces the running routine, and only the latest callback is kept.
    StopCoroutine(stopRoutine);
    stopRoutine = StartCoroutine(StopRoutine(direction));
}

engine::Routine RearSphere::StopRoutine(Vector3 direction) {
    for (bool first = true;; first = false) {
        const Vector3 ride =
            TargetSphereController ? TargetSphereController->Position() : transform()->position();
        // The first pass skips the height test, so the marker moves at least once and the callback
        // waits for a later frame.
        if (!first && std::abs(transform()->position().y - ride.y) < 0.01f) {
            // The member is emptied before the call, so a callback stored during it is not wiped.
            auto callback = std::move(onCompleteCallback);
            onCompleteCallback = nullptr;
            if (callback) callback();
            co_return;
        }
        // The direction is horizontal, so the target has the sphere's height, which leads the
        // marker to the end condition above.
        const Vector3 target = ride - direction * FollowDistance;
        transform()->SetPosition(
            Vec3::Slerp(transform()->position(), target, engine::Time::deltaTime() * 2.0f));
        co_await engine::NextFrame();
    }
}

}  // namespace fw
