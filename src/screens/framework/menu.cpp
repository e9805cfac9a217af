#include "screens/framework/menu.h"

namespace fw {

std::string Menu::ShortName(std::type_index type) {
    std::string name = ecs::TypeName(type);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace fw
