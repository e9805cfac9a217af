#pragma once
// Readable C++ type names for log lines ("fw::AudioService" rather than a mangled name).
#include <string>
#include <typeindex>

namespace fw::ecs {

std::string TypeName(std::type_index type);
// The class name without its namespaces ("AudioService"), as the game's messages name types.
std::string ShortTypeName(std::type_index type);

}  // namespace fw::ecs
