/*
 * Gives objects increasing ids and a shared anchor that outlives them, and passes destruction
 * requests to the current Application. Clearing the anchor is what makes a Ref read as null.
 */
#include "platform/object.h"

#include "platform/application.h"
#include "platform/log.h"

namespace fw::engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), anchor_(std::make_shared<ObjectAnchor>()) {}
Object::~Object() {
    anchor_->alive = false;
}

void Object::Destroy(Object* object) {
    // A repeated request is ignored, so an object is queued once.
    if (!object || !object->anchor_->alive || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    Application::Current().RequestDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->anchor_->alive) return;
    Application::Current().DestroyNow(object);
}

}  // namespace fw::engine
