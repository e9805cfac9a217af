/*
 * Compares the channel once, at Start, and destroys the object on a mismatch.
 */
#include "liveops/ads/vivo_only_text.h"

#include "platform/game_object.h"
#include "platform/sdk/core_manager.h"

namespace fw {

void VivoOnlyText::Start() {
    if (sdk::CoreManager::GetChannel() != "vivo") engine::Object::Destroy(gameObject());
}

}  // namespace fw
