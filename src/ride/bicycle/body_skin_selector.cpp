/*
 * Toggles three optional outfit objects and keeps no record of the current choice, so repeating a
 * call with the same type ends in the same state.
 */
#include "ride/bicycle/body_skin_selector.h"

#include "platform/game_object.h"

namespace fw {

void BodySkinSelector::SelectSkin(BodyType bodyType) {
    for (auto* skin : {skinCasual.Get(), skinSkate.Get(), skinTennis.Get()})
        if (skin) skin->SetActive(false);
    engine::GameObject* shown = nullptr;
    switch (bodyType) {
        case BodyType::Casual:
            shown = skinCasual.Get();
            break;
        case BodyType::Skate:
            shown = skinSkate.Get();
            break;
        case BodyType::Tennis:
            shown = skinTennis.Get();
            break;
    }
    if (shown) shown->SetActive(true);
}

}  // namespace fw
