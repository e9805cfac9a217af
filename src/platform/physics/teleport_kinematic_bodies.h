#pragma once
// Moving a rigged hierarchy in one go, kinematic bodies included.

namespace fw::engine {
class GameObject;
}  // namespace fw::engine

namespace fw::physics {

// After code has moved a whole hierarchy in one go, makes its kinematic bodies jump to their
// new poses instead of travelling there in the next physics step, which would give them the
// speed of the jump and let them shove whatever lies in between. Dynamic bodies follow a moved
// transform on their own.
void TeleportKinematicBodies(engine::GameObject& root);

}  // namespace fw::physics
