/*
 * Builds an object from its layout resource through the view loader, and asserts with the path in
 * the message when none comes back.
 */
#include "screens/framework/object_factory.h"

#include "platform/log.h"
#include "platform/ui/view_loader.h"

#include <fmt/format.h>

namespace fw {

engine::GameObject* ObjectFactory::Instantiate(const std::string& aPrefabPath,
                                               engine::Transform* aParent) {
    engine::GameObject* go = ui::ViewLoader::Instantiate(aPrefabPath, aParent);
    FW_ASSERT(go != nullptr, fmt::format("Can't create `{}` prefab.", aPrefabPath));
    return go;
}

}  // namespace fw
